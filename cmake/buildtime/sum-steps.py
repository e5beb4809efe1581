#!/usr/bin/env python3
"""Sums the CPU seconds of the build steps by kind (the .step_times files that QpStepTimes.cmake has
every step write) and sets them against the whole build's (the file of /usr/bin/time -v).
Usage: sum-steps.py <build folder> <time file>"""
import os, re, sys, collections
build, timefile = sys.argv[1], sys.argv[2]
rows = []
for dp, dn, fn in os.walk(build):
    if '.step_times' in fn:
        for line in open(os.path.join(dp, '.step_times')):
            p = line.split()
            if len(p) >= 5:
                rows.append((p[0], float(p[1]), float(p[2]), float(p[3]), p[4], p[5] if len(p) > 5 else '0'))
def kind(k, out):
    rel = os.path.relpath(out, build) if out.startswith('/') else out
    area = rel.split('/')[0]
    if k == 'moc':
        return f'moc {area}'
    if k == 'compile':
        if rel.endswith('.gch'): return f'precompiled headers'
        if 'mocs_compilation' in rel: return f'compile moc outputs {area}'
        return f'compile {area}'
    if k == 'link':
        if rel.endswith('.so') or '.so.' in rel: return 'link libraries'
        return f'link programs {area}'
    return k
agg = collections.defaultdict(lambda: [0, 0.0, 0.0, 0.0])
failed = 0
for k, u, s, w, out, rc in rows:
    if rc != '0': failed += 1
    a = agg[kind(k, out)]
    a[0] += 1; a[1] += u; a[2] += s; a[3] += w
t = open(timefile).read() if os.path.exists(timefile) else ''
m = [re.search(r, t) for r in (r'User time \(seconds\): ([\d.]+)', r'System time \(seconds\): ([\d.]+)',
                               r'Elapsed \(wall clock\) time.*: ([\d:.]+)')]
print(f'{"kind":32} {"steps":>6} {"CPU s":>8} {"user":>8} {"system":>8} {"s/step":>7}')
su = ss = 0
for name in sorted(agg, key=lambda x: -(agg[x][1] + agg[x][2])):
    n, u, s, w = agg[name]
    su += u; ss += s
    print(f'{name:32} {n:6d} {u+s:8.0f} {u:8.0f} {s:8.0f} {(u+s)/n:7.2f}')
if all(m):
    tu, ts, wall = float(m[0].group(1)), float(m[1].group(1)), m[2].group(1)
    print(f'{"rest (autogen, cmake, ninja, ar)":32} {"":6} {tu+ts-su-ss:8.0f} {tu-su:8.0f} {ts-ss:8.0f}')
    print(f'{"total":32} {"":6} {tu+ts:8.0f} {tu:8.0f} {ts:8.0f}   wall {wall}')
else:
    print(f'{"steps":32} {"":6} {su+ss:8.0f} {su:8.0f} {ss:8.0f}')
if failed:
    print(f'({failed} steps failed)')
