#!/usr/bin/env bash
# Times `ravelha-cli verificar` and `escalar` of 31 days as whole processes, built at two commits,
# on fresh copies of the very same data folders, run by run in turn (A B, then B A, ...), and
# prints the medians of the child's processor time (user + system), the ratio HEAD / BASE, and
# whether both builds printed the same listing.
#
#   bench/side-by-side.sh BASE_COMMIT [HEAD_COMMIT]     (HEAD_COMMIT defaults to HEAD)
#
# Each commit gets a detached worktree and a Release build of its own (ccache when present) under
# $RAVELHA_LADO_A_LADO (default: build-lado-a-lado in this checkout); they are kept and reused by
# the next run (`git worktree remove` takes one away). Each build sits in its worktree as
# build-release does in a checkout, so ccache finds what other Release builds of the same sources
# compiled.
# The units ("capacidade-plena", "capacidade", "tipica") are prepared once, by HEAD's
# bench_end_to_end with RAVELHA_BENCH_PASTAS, so both builds read the same files. A build that
# cannot work on a folder (a table it does not know, a newer manual, ...) is named with its message,
# and that case is left without a figure.
#
# Environment: RODADAS (runs of each build per case, default 11), UNIDADES and COMANDOS (lists
# separated by blanks) to time fewer cases.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "uso: $0 COMMIT_BASE [COMMIT_NOVO]" >&2
    exit 2
fi
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
base=$(git -C "$repo" rev-parse --verify "$1^{commit}")
head=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")
work=${RAVELHA_LADO_A_LADO:-$repo/build-lado-a-lado}
runs=${RODADAS:-11}
units=${UNIDADES:-capacidade-plena capacidade tipica}
commands=${COMANDOS:-verificar escalar}
# The reference units' dates: the last rostered day 01/03/04, 31 days to roster.
today=02/03/04
target=01/04/04
mkdir -p "$work"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# configure COMMIT FOLDER FLAG...: a detached worktree of COMMIT and its Release build FOLDER in it.
configure() {
    local commit=$1 out=$2; shift 2
    if [[ ! -d "$work/$commit" ]]; then
        git -C "$repo" worktree add --detach "$work/$commit" "$commit" >&2
    fi
    [[ -f "$out/CMakeCache.txt" ]] && return 0
    if ! cmake -S "$work/$commit" -B "$out" -DCMAKE_BUILD_TYPE=Release -DRAVELHA_WINDOWS_BUILD= "${launcher[@]}" "$@" \
            >"$out.cmake.log" 2>&1; then
        rm -rf "$out"
        return 1
    fi
}

# build COMMIT FOLDER TARGET...
build() {
    local commit=$1 out=$2; shift 2
    cmake --build "$out" -j"$(nproc)" --target "$@" >"$out.build.log" 2>&1 \
        || { echo "a compilação de $commit falhou: $out.build.log" >&2; exit 1; }
}

# Both builds are configured alike, with the windows' libraries (the command line links the
# printing). An older commit whose windows ask for the charting library this machine no longer has
# (before the balance chart was painted by hand) gets an empty target in its place: only the
# windows, which are not built here, use it.
windows="Release"
if ! configure "$base" "$work/$base/build-release"; then
    stub="$work/sem-graficos.cmake"
    printf '%s\n' 'if(NOT TARGET Qt6::Charts)' '  add_library(Qt6::Charts INTERFACE IMPORTED GLOBAL)' 'endif()' >"$stub"
    configure "$base" "$work/$base/build-release" -DCMAKE_PROJECT_INCLUDE="$stub" \
        || { echo "a configuração de $base falhou: $work/$base/build-release.cmake.log" >&2; exit 1; }
    windows="Release; o base sem a biblioteca de gráficos, que só as suas janelas usam"
fi
configure "$head" "$work/$head/build-release" \
    || { echo "a configuração de $head falhou: $work/$head/build-release.cmake.log" >&2; exit 1; }
base_build="$work/$base/build-release"
head_build="$work/$head/build-release"
echo "compilando $base e $head ($windows) em $work ..." >&2
build "$base" "$base_build" ravelha-cli
build "$head" "$head_build" ravelha-cli bench_end_to_end
base_cli="$base_build/src/cli/ravelha-cli"
head_cli="$head_build/src/cli/ravelha-cli"
for cli in "$base_cli" "$head_cli"; do
    [[ -x "$cli" ]] || { echo "ravelha-cli não encontrado: $cli" >&2; exit 1; }
done

# One folder per unit, prepared by HEAD's builder of units (its escalar benchmarks make them).
folders="$work/pastas-$head"
if [[ ! -d "$folders" ]]; then
    echo "preparando as unidades com $head ..." >&2
    rm -rf "$folders.tmp" && mkdir -p "$folders.tmp"
    (cd "$head_build/bench" && RAVELHA_BENCH_PASTAS="$folders.tmp" ./bench_end_to_end \
        --benchmark_filter='BM_Escalar' --benchmark_min_time=0.000001 >"$work/preparo-$head.log" 2>&1) \
        || { echo "o preparo das unidades falhou: $work/preparo-$head.log" >&2; exit 1; }
    mv "$folders.tmp" "$folders"
fi

exec python3 - "$base" "$head" "$base_cli" "$head_cli" "$folders" "$work" "$runs" "$today" "$target" \
    "$repo" "$units" "$commands" "$windows" <<'PYTHON'
import hashlib, os, shutil, statistics, subprocess, sys, time

base, head, base_cli, head_cli, folders, work, runs, today, target, repo, units, commands, windows = sys.argv[1:]
runs = int(runs)
builds = {"base": (base, base_cli), "novo": (head, head_cli)}

def subject(commit):
    return subprocess.run(["git", "-C", repo, "log", "-1", "--format=%h %cs %s", commit],
                          capture_output=True, text=True).stdout.strip()

def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return "?"

def run_once(cli, unit, command):
    """One run on a fresh copy (copied off the clock): (processor seconds, wall seconds, digest of
    what it printed) or the failure's message."""
    copy = os.path.join(work, "rodada", "Ravelha")
    shutil.rmtree(os.path.dirname(copy), ignore_errors=True)
    shutil.copytree(os.path.join(folders, unit), copy)
    args = [cli, "--dados", copy, "--hoje", today, command, target]
    start = time.monotonic()
    with open(os.path.join(work, "rodada", "erros"), "w+b") as errors:
        proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=errors)
        out = proc.stdout.read()
        _, status, usage = os.wait4(proc.pid, 0)   # the child's own rusage, to the microsecond
        proc.returncode = 0   # reaped here, not by Popen
        errors.seek(0)
        err = errors.read()
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        text = err.decode("utf-8", "replace").strip().splitlines()
        return "saída %d: %s" % (code, " / ".join(text[:3]) or "(sem mensagem)")
    return usage.ru_utime + usage.ru_stime, wall, hashlib.sha1(out).hexdigest()

def ms(values):
    return "%.1f" % (1000 * statistics.median(values))

def spread(values):
    return "%.1f-%.1f" % (1000 * min(values), 1000 * max(values))

print("Lado a lado: ravelha-cli --hoje %s {verificar|escalar} %s (%s)" % (today, target, windows))
print("  base: %s" % subject(base))
print("  novo: %s" % subject(head))
print("  máquina: %d processadores, %s; carga ao começar %s" %
      (os.cpu_count(), cpu_model(), " ".join("%.2f" % x for x in os.getloadavg())))
print("  %d rodadas de cada, alternadas (A B, B A, ...), cada uma numa cópia nova da mesma pasta;" % runs)
print("  tempo de processador do filho (usuário + sistema), medianas em ms")
print()
rows = []
failures = []
for unit in units.split():
    if not os.path.isdir(os.path.join(folders, unit)):
        failures.append("%s: a pasta não foi preparada (o novo não conhece a unidade)" % unit)
        continue
    for command in commands.split():
        times = {"base": [], "novo": []}
        walls = {"base": [], "novo": []}
        failed = {}
        printed = {}
        for side in ("base", "novo"):   # one run of each first, not counted
            result = run_once(builds[side][1], unit, command)
            if isinstance(result, str):
                failed[side] = result
            else:
                printed[side] = result[2]
        same = "sim" if len(set(printed.values())) == 1 and not failed else "não"
        for i in range(runs):
            order = ("base", "novo") if i % 2 == 0 else ("novo", "base")
            for side in order:
                if side in failed:
                    continue
                result = run_once(builds[side][1], unit, command)
                if isinstance(result, str):
                    failed[side] = result
                    continue
                times[side].append(result[0])
                walls[side].append(result[1])
        for side, message in failed.items():
            failures.append("%s %s: o %s (%s) falhou: %s" % (unit, command, side, builds[side][0][:7], message))
        if failed:
            rows.append((unit, command, "falhou" if "base" in failed else ms(times["base"]),
                         "falhou" if "novo" in failed else ms(times["novo"]), "-", "-", "-", "-"))
            continue
        pairs = [n / b for n, b in zip(times["novo"], times["base"])]
        rows.append((unit, command, ms(times["base"]) + " (" + spread(times["base"]) + ")",
                     ms(times["novo"]) + " (" + spread(times["novo"]) + ")",
                     "%.2f" % (statistics.median(times["novo"]) / statistics.median(times["base"])),
                     "%.2f" % statistics.median(pairs),
                     ms(walls["base"]) + " / " + ms(walls["novo"]), same))

header = ("unidade", "comando", "base %s" % base[:7], "novo %s" % head[:7], "novo/base",
          "mediana das razões", "relógio base / novo", "mesma listagem")
print("| " + " | ".join(header) + " |")
print("|" + "---|" * len(header))
for row in rows:
    print("| " + " | ".join(row) + " |")
print()
print("carga ao terminar: %s" % " ".join("%.2f" % x for x in os.getloadavg()))
for line in failures:
    print("FALHA: " + line)
shutil.rmtree(os.path.join(work, "rodada"), ignore_errors=True)
sys.exit(1 if failures else 0)
PYTHON
