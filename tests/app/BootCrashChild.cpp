// Helper program for the crash test: boots the whole game on the save folder it is given, waits for the
// main screen, says so on stdout, then dies of SIGSEGV as a fault in the game would.
#include <csignal>
#include <cstdio>

#include "support/TestGame.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    TestGame::Options options;
    options.saveDir = argv[1];
    TestGame game(options);
    if (!game.WaitForMain()) return 3;
    std::puts("main");
    std::fflush(stdout);
    std::raise(SIGSEGV);
    return 4;
}
