#!/usr/bin/env bash
# Builds the Debian package of vexal-cli in a native build and checks it: the
# files it holds (dpkg-deb -c), that the program in it runs and its manual
# page reads, and lintian's verdict (installed from the registry when it is
# missing; only a failure to install it skips that step). Errors and warnings
# fail, and so do the info tags of a program built without hardening.
#
#   scripts/check-package.sh [BUILD_DIR]     (default: build/native)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath -m "${1:-build/native}")

version=$(sed -n 's/^#define VEXAL_VERSION "\(.*\)"$/\1/p' "$build_dir/generated/vexal_version.h")
arch=$(dpkg --print-architecture)
package="$build_dir/vexal-cli_${version}_${arch}.deb"
rm -f "$package"
(cd "$build_dir" && cpack -G DEB >/dev/null)
[ -f "$package" ] || { echo "check-package: cpack made no $package" >&2; exit 1; }

contents=$(dpkg-deb -c "$package" | awk '{ print $NF }')
members=(./usr/bin/vexal-cli ./usr/share/man/man1/vexal-cli.1.gz
    ./usr/share/doc/vexal-cli/copyright ./usr/share/doc/vexal-cli/changelog.gz
    ./usr/share/bash-completion/completions/vexal-cli ./usr/share/zsh/vendor-completions/_vexal-cli
    ./usr/share/fish/vendor_completions.d/vexal-cli.fish)
folders=(./ ./usr/ ./usr/bin/ ./usr/share/ ./usr/share/man/ ./usr/share/man/man1/ ./usr/share/doc/
    ./usr/share/doc/vexal-cli/ ./usr/share/bash-completion/ ./usr/share/bash-completion/completions/
    ./usr/share/zsh/ ./usr/share/zsh/vendor-completions/ ./usr/share/fish/
    ./usr/share/fish/vendor_completions.d/)
for member in "${members[@]}"; do
    if ! grep -qx -- "$member" <<<"$contents"; then
        echo "check-package: $member is missing from $package" >&2
        exit 1
    fi
done
unexpected=$(grep -v -x -F "${members[@]/#/-e}" "${folders[@]/#/-e}" <<<"$contents" || true)
if [ -n "$unexpected" ]; then
    echo "check-package: $package holds files it should not:" >&2
    echo "$unexpected" >&2
    exit 1
fi

# The unpacked program answers with the version, its bash completion loads
# and its page reads.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
[ "$("$unpacked/usr/bin/vexal-cli" --version)" = "vexal-cli $version" ] ||
    { echo "check-package: the packaged vexal-cli does not say version $version" >&2; exit 1; }
bash --norc --noprofile -c 'source "$1" && complete -p vexal-cli' _ \
    "$unpacked/usr/share/bash-completion/completions/vexal-cli" >/dev/null ||
    { echo "check-package: the packaged bash completion does not load" >&2; exit 1; }
if command -v man >/dev/null; then
    man -l "$unpacked/usr/share/man/man1/vexal-cli.1.gz" 2>/dev/null | grep -Eq 'vexal-cli +- rename' ||
        { echo "check-package: the manual page does not read" >&2; exit 1; }
fi

if ! command -v lintian >/dev/null; then
    scripts/ensure-packages.sh package || echo "check-package: lintian not installable; skipped"
fi
# Info tags that the package must not earn either: the hardening of the
# build (cmake/hardening.cmake) and the .comment section the install removes.
refused_info_tags=(hardening-no-bindnow hardening-no-fortify-functions binary-has-unneeded-section)
if command -v lintian >/dev/null; then
    # Every tag is shown, info tags too; errors and warnings fail the check.
    lintian_failed=
    verdict=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$package" 2>&1) ||
        lintian_failed=1
    grep -v 'root privileges' <<<"$verdict" || true
    if [ -n "$lintian_failed" ]; then
        echo "check-package: lintian reports errors or warnings on $package" >&2
        exit 1
    fi
    earned=()
    for tag in "${refused_info_tags[@]}"; do
        if grep -qE -- ": $tag( |$)" <<<"$verdict"; then earned+=("$tag"); fi
    done
    if [ ${#earned[@]} -gt 0 ]; then
        echo "check-package: lintian reports ${earned[*]} on $package" >&2
        exit 1
    fi
fi
echo "check-package: $package holds vexal-cli, its manual page, completions, copyright and changelog"
