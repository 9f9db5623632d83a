#!/usr/bin/env bash
# Checks the release zip of the Windows program as a user unpacks it: the
# one folder Vexal-<version>-win64/ holds vexal.exe, vexal-cli.exe and
# readme.txt and nothing else (no .debug file); both programs are stripped
# (no debug section, no symbol table: objdump -h and -f) and need no DLL
# beyond the system's own (objdump -p), since the zip ships none.
#
#   scripts/check-release-zip.sh [BUILD_DIR]     (default: build/mingw)
#
# Run after `cmake --build BUILD_DIR --target package`. Exits non-zero and
# says why when the zip falls short.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$repo/build/mingw}")
readonly OBJDUMP=x86_64-w64-mingw32-objdump
# The DLLs every Windows has: the system's own, and msvcrt.dll, which MinGW
# links the C runtime against.
readonly SYSTEM_DLLS=(kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll
    ole32.dll oleaut32.dll advapi32.dll shlwapi.dll version.dll msvcrt.dll)
readonly PROGRAMS=(vexal.exe vexal-cli.exe)
readonly MEMBERS=("${PROGRAMS[@]}" readme.txt)

fail() {
    echo "check-release-zip: $*" >&2
    exit 1
}

version=$(sed -n 's/^#define VEXAL_VERSION "\(.*\)"$/\1/p' "$build_dir/generated/vexal_version.h")
folder="Vexal-$version-win64"
zip_file="$build_dir/$folder.zip"
[[ -f "$zip_file" ]] || fail "no $zip_file (make it with: cmake --build $build_dir --target package)"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip_file")

expected=$(printf '%s\n' "${MEMBERS[@]/#/$folder/}" | sort)
found=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort)
[[ "$found" == "$expected" ]] || fail "$zip_file holds:
$found
instead of:
$expected"

for program in "${PROGRAMS[@]}"; do
    file="$unpacked/$folder/$program"
    debug_sections=$("$OBJDUMP" -h "$file" | awk '$2 ~ /^\.debug/ { print $2 }')
    [[ -z "$debug_sections" ]] || fail "$program in the zip carries debug sections:" $debug_sections
    if "$OBJDUMP" -f "$file" | grep -qw HAS_SYMS; then
        fail "$program in the zip carries a symbol table"
    fi
    while read -r dll; do
        lower=${dll,,}
        [[ " ${SYSTEM_DLLS[*]} " == *" $lower "* ]] || fail "$program needs $dll, which the zip does not ship"
    done < <("$OBJDUMP" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
echo "check-release-zip: $zip_file holds ${MEMBERS[*]}; the programs are stripped and need only system DLLs"
