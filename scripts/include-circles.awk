# Finds the files of one folder that include each other in a circle, for scripts/check-layers.sh.
# A unit is X.h and X.cpp together; an include "X.h" is looked for beside the including file, then
# from the repository's root ("core/X.h"), then as the one file of that name in the including
# file's top folder (the converter's include path). Only includes within one top folder count:
# the layers between folders are checked by the build and the layer check.
# Input: first the files (git ls-files), then a line "--", then git grep -n lines of includes.
# Prints each circle, one step a line, on standard error; exits 1 when there is one.

function top(path) { sub(/\/.*/, "", path); return path }
function unit(path) { sub(/\.(h|cpp)$/, "", path); return path }

# Where the compiler finds include `name` from `file`, or "" when it is not one of ours.
function resolve(file, name,    dir, base) {
    dir = file; sub(/[^\/]*$/, "", dir)
    if ((dir name) in present) return dir name
    if (name in present) return name
    base = name; sub(/^.*\//, "", base)
    return named[top(file), base] == 1 ? where_named[top(file), base] : ""
}

# Tarjan's strongly connected components: a component of two or more units is a circle.
function visit(u,    i, v, size) {
    index_of[u] = low[u] = ++counter
    stack[++depth] = u; on_stack[u] = 1
    for (i = 1; i <= out_count[u]; i++) {
        v = out[u, i]
        if (!(v in index_of)) {
            visit(v)
            if (low[v] < low[u]) low[u] = low[v]
        } else if (on_stack[v] && index_of[v] < low[u]) {
            low[u] = index_of[v]
        }
    }
    if (low[u] != index_of[u]) return
    components++; size = 0
    do {
        v = stack[depth--]; on_stack[v] = 0
        component[v] = components; size++
    } while (v != u)
    if (size > 1) report(u, size)
}

# The shortest way from `start` round to itself inside its component, each step with its include.
function report(start, size,    head, tail, queue, from, i, u, v, path, step, text, steps, others, found_back) {
    split("", from); head = 1; tail = 1; queue[1] = start; found_back = ""
    while (head <= tail && found_back == "") {
        u = queue[head++]
        for (i = 1; i <= out_count[u]; i++) {
            v = out[u, i]
            if (v == start) { found_back = u; break }
            if (!(v in from) && same(v, start)) { from[v] = u; queue[++tail] = v }
        }
    }
    path = start; step = found_back; steps = 1
    text = "    " where[found_back, start]
    while (step != start) {
        path = step " -> " path; steps++
        text = "    " where[from[step], step] "\n" text
        step = from[step]
    }
    path = start " -> " path
    if (size > steps) {
        others = ""
        for (u in component) if (same(u, start) && u != start && !on_path(u, found_back, from, start))
            others = others (others == "" ? "" : ", ") u
        text = text "\n    also in this circle: " shorten(others)
    }
    circles++
    printf "include circle in %s/: %s\n%s\n", top(start), shorten(path), text > "/dev/stderr"
}

function on_path(u, step, from, start) {
    for (; step != start; step = from[step]) if (step == u) return 1
    return 0
}

function same(v, start) { return component[v] == component[start] }
function shorten(path,    folder) {
    folder = top(path) "/"
    gsub(folder, "", path)
    return path
}

BEGIN { files = 1 }
files && $0 == "--" { files = 0; next }
files {
    present[$0] = 1; base = $0; sub(/^.*\//, "", base)
    named[top($0), base]++; where_named[top($0), base] = $0
    next
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); number = rest; sub(/:.*/, "", number)
    text = rest; sub(/^[^:]*:/, "", text)
    if (text !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/) next
    name = text; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name)
    target = resolve(file, name)
    if (target == "" || top(target) != top(file)) next
    from_unit = unit(file); to_unit = unit(target)
    if (from_unit == to_unit || ((from_unit, to_unit) in where)) next
    where[from_unit, to_unit] = file ":" number ": #include \"" name "\""
    out[from_unit, ++out_count[from_unit]] = to_unit
    units[from_unit] = 1; units[to_unit] = 1
}
END {
    # in a fixed order, so the same tree always names its circles the same way
    count = 0
    for (u in units) sorted[++count] = u
    for (i = 2; i <= count; i++) {
        u = sorted[i]
        for (j = i - 1; j >= 1 && sorted[j] > u; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = u
    }
    for (i = 1; i <= count; i++) if (!(sorted[i] in index_of)) visit(sorted[i])
    exit circles > 0
}
