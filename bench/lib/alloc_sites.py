#!/usr/bin/env python3
"""Groups the allocation stacks a benchmark wrote with LUMORRA_ALLOC_TRACE set
(bench/counting_new.hpp) by call stack, most frequent first, each frame named
by addr2line.

    LUMORRA_ALLOC_TRACE=1 xvfb-run -a build/bench/tap_frames 2>trace.txt
    bench/lib/alloc_sites.py build/bench/tap_frames trace.txt [COUNT]
"""
import collections
import re
import subprocess
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binary, trace = sys.argv[1], sys.argv[2]
    shown = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    name = binary.split('/')[-1]
    stacks = collections.Counter()
    for block in open(trace, errors='replace').read().split('allocation of ')[1:]:
        frames = []
        for line in block.strip().split('\n')[1:]:
            m = re.match(r'(\S+)\((\S*?)\+0x([0-9a-f]+)\)', line)
            # Offsets into the program itself; the operator new frames first.
            if m and m.group(1).endswith(name) and not m.group(2):
                frames.append(int(m.group(3), 16) - 1)
        stacks[tuple(frames[1:9])] += 1
    names = {}
    for stack in stacks:
        for at in stack:
            if at not in names:
                out = subprocess.run(['addr2line', '-f', '-C', '-e', binary, hex(at)],
                                     capture_output=True, text=True).stdout.split('\n')
                names[at] = f'{out[0][:100]}  {out[1].split("/")[-1]}'
    print(f'{sum(stacks.values())} allocations')
    for stack, count in stacks.most_common(shown):
        print(f'== {count}')
        for at in stack:
            print('   ', names[at])


if __name__ == '__main__':
    main()
