# Thin wrapper over the CMake presets: `make play`, `make test`, `make bench`, `make fuzz`, `make shots`.
JOBS ?= $(shell nproc)
SECONDS_FUZZ ?= 60

.PHONY: play test bench fuzz setup setup-test clean format shots

# What playing needs; the test and bench packages only come with `make test` and `make bench`.
setup:
	@bash scripts/setup.sh

setup-test:
	@bash scripts/setup.sh --test

play: setup
	@cmake --preset release -DREELSTACK_PCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS) --target reelstack
	@./build/release/reelstack $(ARGS)

test: setup-test
	@cmake --preset asan -DREELSTACK_PCH=ON >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The look tests draw into build/asan/shots/; here they redraw the committed pictures in docs/shots/.
SHOT_TESTS = ShapeLook|SceneryWorld\.Pictures|WorldViewLookTest|ScreensLookTest|WindowLooksTest|^Windows\.|TheatreLook|ShopWindowTest\.EveryText|TipGame\.TheBoxOffice|DirectorGame\.Comes|PublisherStart\.AConsentRegion|FlyRewardGame\.TheB|AdService\.TheAdvertWindowFitsEveryLanguage
shots: setup-test
	@cmake --preset asan -DREELSTACK_PCH=ON >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@REELSTACK_REFRESH_SHOTS=1 ctest --preset asan -j $(JOBS) -R '$(SHOT_TESTS)'

bench: setup-test
	@cmake --preset release -DREELSTACK_BENCH=ON -DREELSTACK_PCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=offscreen $$b; done

fuzz:
	@bash scripts/setup.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(SECONDS_FUZZ)

format:
	@git ls-files '*.h' '*.cpp' '*.inl' | xargs clang-format-14 -i

clean:
	@rm -rf build
