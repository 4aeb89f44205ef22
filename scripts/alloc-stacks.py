#!/usr/bin/env python3
# Names the call chains the counting allocator writes out (REELSTACK_ALLOC_STACKS=1 bench/bench_world,
# or AllocationCounter::PrintStacks in a test): each frame's file and offset through addr2line, the
# standard library's own frames left out, equal chains merged, the most frequent first.
#   scripts/alloc-stacks.py LOG [DEPTH]   (run from where the program was run: file names are as it saw them)
import collections
import re
import subprocess
import sys

LIBRARY = re.compile(r'(std::|__gnu_cxx|nlohmann::|fmt::|void std|bool std|.*__new_allocator|benchmark::|decltype)')


def read_chains(path):
    chains, current = [], None
    for line in open(path, errors='replace'):
        head = re.match(r'-- (\d+) allocation', line)
        if head:
            current = [int(head.group(1)), []]
            chains.append(current)
            continue
        frame = re.match(r'  \+0x([0-9a-f]+) (\S+)', line)
        if frame and current is not None:
            current[1].append((frame.group(2), int(frame.group(1), 16)))
        elif not line.startswith('  '):
            current = None
    return chains


names = {}


def name(binary, offset):
    key = (binary, offset)
    if key not in names:
        # The return address points past the call: one byte back is inside it.
        out = subprocess.run(['addr2line', '-f', '-C', '-i', '-p', '-e', binary, hex(offset - 1)],
                             capture_output=True, text=True).stdout
        parts = []
        for line in out.splitlines():
            line = line.replace('(inlined by)', '').strip()
            function, _, where = line.rpartition(' at ')
            if not function:
                function, where = line, '?'
            if LIBRARY.match(function):
                continue
            parts.append(f'{function} @{where.rsplit("/", 1)[-1]}')
        names[key] = ' <- '.join(parts)
    return names[key]


def main():
    depth = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    merged = collections.Counter()
    for count, frames in read_chains(sys.argv[1]):
        # The first two frames are the recorder's and the allocator's own.
        shown = [n for n in (name(b, o) for b, o in frames[2:]) if n and not n.startswith('operator new')]
        merged[tuple(shown[:depth])] += count
    for chain, count in merged.most_common():
        print(f'== {count}')
        for frame in chain:
            print(f'    {frame}')


main()
