#!/bin/sh
# Counts the disk syncs `ravelha-cli backup`, `restaurar --sim` and `reiniciar --sim` wait on, in
# one run each, on fresh copies of a prepared data folder (strace's summary of fsync, fdatasync,
# sync_file_range and syncfs, every thread and child included). restaurar and reiniciar run once
# with every text file they write changed beforehand ("alterados", the most they can write), once
# with the folder as the backup copy was just saved from it ("iguais"). The seconds are those the
# command waited in the syncs.
#
#   bench/count-syncs.sh RAVELHA_CLI DATA_FOLDER
#
# DATA_FOLDER is left as it is. A unit at capacity is kept by the end-to-end benchmark:
#   RAVELHA_BENCH_PASTAS=/tmp/pastas build/bench/bench_end_to_end --benchmark_filter=VerificarCapacity
#   bench/count-syncs.sh build/src/cli/ravelha-cli /tmp/pastas/capacidade
set -eu

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -d "$2" ]; then
    echo "uso: $0 RAVELHA_CLI PASTA_DE_DADOS" >&2
    exit 2
fi
cli=$(realpath "$1")
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

syncs() {   # the sync calls of the command and the wall time spent in them (strace's summary)
    sync   # the copy just made is on the disk first: its writing is not billed to the command
    strace -f -c -w -o "$work/summary" -e trace=fsync,fdatasync,sync_file_range,syncfs "$@" >/dev/null 2>"$work/err" || {
        echo "falhou: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    awk '$NF == "total" { print $4 " syncs, " $2 " s"; found = 1 } END { if (!found) print "0 syncs" }' "$work/summary"
}

fresh() {   # a fresh copy of the prepared folder, its backup copy saved beside it (untraced)
    rm -rf "$work/dados" "$work/volume"
    cp -r "$source" "$work/dados"
    mkdir "$work/volume"
    "$cli" --dados "$work/dados" local-copia "$work/volume" >/dev/null
    "$cli" --dados "$work/dados" backup >/dev/null
    [ "$mode" = iguais ] && return
    # Every text file either command writes made to differ from what it will write (an empty
    # line more): the most files to write.
    for file in "$work"/dados/*.Txt; do
        case $(basename "$file") in
            Ini*) ;;
            *) printf '\r\n' >>"$file" ;;
        esac
    done
    printf '\r\n' >>"$work/dados/IniEscala.Txt"
    printf '\r\n' >>"$work/dados/IniDataIniFim.Txt"
}

mode=iguais
fresh
echo "backup (o conjunto novo ao lado, depois no lugar): $(syncs "$cli" --dados "$work/dados" backup)"
for mode in alterados iguais; do
    fresh
    echo "restaurar --sim, arquivos $mode: $(syncs "$cli" --dados "$work/dados" restaurar --sim)"
    fresh
    echo "reiniciar --sim, arquivos $mode: $(syncs "$cli" --dados "$work/dados" reiniciar --sim)"
done
