#!/usr/bin/env python3
"""Lists the names with internal linkage (anonymous namespace, static or const at namespace scope, macros
left defined) that more than one .cpp file of one library folder defines: what the unity build of that
library would clash on (or, for functions of one name and other parameters, silently overload).
A reading of the source text, not a compiler: check what it finds. Usage: cmake/unity-names.py [checkout]"""
import re, sys, os, collections

def strip(text):
    out = []; i = 0; n = len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i); i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2); out.append(' '); i = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i-1].isalnum() or text[i-1]=='_') or text[i-1] in 'uU8L'):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if m:
                end = ')' + m.group(1) + '"'; j = text.find(end, i + m.end()); out.append('""'); i = n if j < 0 else j + len(end)
            else:
                out.append(c); i += 1
        elif c == '"' or (c == "'" and not (i > 0 and text[i-1].isalnum())):
            q = c; j = i + 1
            while j < n and text[j] != q:
                j += 2 if text[j] == '\\' else 1
            out.append(q + q); i = j + 1
        else:
            out.append(c); i += 1
    return ''.join(out)

KEYW = set('const constexpr static inline extern auto int bool void char double float long short unsigned signed struct class enum union typename template using typedef namespace return operator noexcept override final virtual explicit friend volatile mutable thread_local consteval constinit'.split())

def names(path):
    text = strip(open(path, encoding='utf-8', errors='replace').read())
    macros = set()
    lines = []
    for line in text.split('\n'):
        s = line.strip()
        if s.startswith('#'):
            m = re.match(r'#\s*define\s+(\w+)', s)
            if m: macros.add(m.group(1))
            m = re.match(r'#\s*undef\s+(\w+)', s)
            if m: macros.discard(m.group(1))
            lines.append('')
        else:
            lines.append(line)
    text = '\n'.join(lines)
    # join continuation lines of macros already dropped
    found = set('macro:' + m for m in macros)
    stack = []  # 'ns', 'anon', 'other'
    stmt = ''
    i = 0; n = len(text)
    while i < n:
        c = text[i]
        if c == '{':
            scope_ok = all(s in ('ns', 'anon') for s in stack)
            if scope_ok:
                st = stmt.strip()
                if re.fullmatch(r'(inline\s+)?namespace\s*', st):
                    stack.append('anon'); stmt = ''; i += 1; continue
                if re.fullmatch(r'(inline\s+)?namespace\s+[\w:]+', st) or re.fullmatch(r'extern\s+""', st):
                    stack.append('ns'); stmt = ''; i += 1; continue
                decl(st, stack, found, body=True)
                stack.append('other'); stmt = ''; i += 1; continue
            stack.append('other'); i += 1; continue
        if c == '}':
            if stack: k = stack.pop()
            if all(s in ('ns', 'anon') for s in stack):
                # end of a class/function body: a following ';' ends the statement (class X {...} x;)
                if k == 'other': stmt = stmt if stmt.strip().startswith(('struct','class','enum','union','static','const','constexpr')) and not stmt.strip().endswith(')') else ''
                else: stmt = ''
            i += 1; continue
        if c == ';':
            if all(s in ('ns', 'anon') for s in stack):
                decl(stmt.strip(), stack, found, body=False)
                stmt = ''
            i += 1; continue
        if all(s in ('ns', 'anon') for s in stack):
            stmt += c
        i += 1
    return found

def decl(st, stack, found, body):
    if not st: return
    st = re.sub(r'\s+', ' ', st)
    if st.startswith(('template', 'using namespace', 'friend', 'Q_')) and not st.startswith('template <') : pass
    anon = 'anon' in stack
    st2 = re.sub(r'^template ?<[^{;]*?> ?', '', st)
    m = re.match(r'(?:static |inline |constexpr |const |struct |class )*\b(struct|class|enum(?: class| struct)?|union) (\w+)', st2)
    if m and '(' not in st2.split(m.group(2))[0]:
        if anon: found.add(m.group(2))
        return
    m = re.match(r'using (\w+) ?=', st2)
    if m:
        if anon: found.add(m.group(1))
        return
    if st2.startswith('typedef'):
        m = re.search(r'(\w+)\s*$', st2)
        if m and anon: found.add(m.group(1))
        return
    if st2.startswith(('using', 'extern', 'friend', 'return')): return
    local = anon or re.match(r'(static|const|constexpr|static const|static constexpr|constexpr static|inline static)\b', st2) is not None \
        or re.search(r'(^|\s)(const|constexpr)\s', st2.split('(')[0].split('=')[0]) is not None and '(' not in st2.split('=')[0]
    if not local: return
    cut = len(st2)
    for ch in '=({[':
        k = st2.find(ch)
        if k >= 0: cut = min(cut, k)
    m = re.search(r'([\w:~]+)\s*$', st2[:cut])
    name = m.group(1) if m else None
    if name and '::' not in name and name not in KEYW and not name.startswith('qp_registered'):
        found.add(name)

def main(groups):
    total = 0
    for group, files in groups.items():
        where = collections.defaultdict(list)
        for f in files:
            for nm in names(f):
                where[nm].append(os.path.basename(f))
        clashes = {k: v for k, v in where.items() if len(v) > 1}
        if clashes:
            print(f'== {group}: {len(files)} files, {len(clashes)} repeated names')
            for k, v in sorted(clashes.items()):
                print(f'   {k}: {" ".join(sorted(v))}')
            total += len(clashes)
    print('total', total)

if __name__ == '__main__':
    root = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'), 'src')
    folders = [f for f in ('Platform', 'Utility', 'Model', 'Network', 'Persistence', 'Session')]
    folders += ['UI/' + f for f in sorted(os.listdir(os.path.join(root, 'UI'))) if os.path.isdir(os.path.join(root, 'UI', f))]
    groups = {}
    for fo in folders:
        fs = []
        for dp, dn, fn in os.walk(os.path.join(root, fo)):
            fs += [os.path.join(dp, x) for x in fn if x.endswith('.cpp')]
        groups[fo] = sorted(fs)
    main(groups)
