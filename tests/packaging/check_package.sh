#!/usr/bin/env bash
# Checks a built Debian package of Vantrel without installing it: what it holds, that its
# programs are stripped and run, that its manual page and changelog are compressed, and what
# lintian says of it when lintian is there.
#   check_package.sh PACKAGE.deb
set -uo pipefail
deb=$1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root" || { echo "FAIL: $deb does not unpack"; exit 1; }

# Every file the package must hold.
for path in usr/bin/vantrel usr/bin/vantrel-gui \
    usr/share/man/man1/vantrel.1.gz usr/share/man/man1/vantrel-gui.1.gz \
    usr/share/doc/vantrel/copyright usr/share/doc/vantrel/changelog.gz \
    usr/share/bash-completion/completions/vantrel \
    usr/share/applications/vantrel-gui.desktop \
    usr/share/icons/hicolor/scalable/apps/vantrel.svg; do
    [ -e "$root/$path" ] || fail "$path is missing"
done

# The programs: executable, without symbols or debug information, and they start.
for program in vantrel vantrel-gui; do
    binary=$root/usr/bin/$program
    [ -f "$binary" ] || continue
    [ -x "$binary" ] || fail "$program is not executable"
    if readelf -S --wide "$binary" | grep -qE '\.(symtab|debug_[a-z]+)( |$)'; then
        fail "$program is not stripped"
    fi
    echo "$program: $(stat -c %s "$binary") bytes"
done
if [ -x "$root/usr/bin/vantrel" ]; then
    version=$("$root/usr/bin/vantrel" --version)
    [ "$version" = "Vantrel 1.00" ] || fail "the unpacked vantrel printed: $version"
fi

# The manual page and the changelog, compressed; the copyright beside them is not.
for compressed in usr/share/man/man1/vantrel.1.gz usr/share/doc/vantrel/changelog.gz; do
    [ -f "$root/$compressed" ] || continue
    gzip -t "$root/$compressed" 2>/dev/null || fail "$compressed is no gzip file"
done
if [ -f "$root/usr/share/man/man1/vantrel.1.gz" ]; then
    zcat "$root/usr/share/man/man1/vantrel.1.gz" | head -n 1 | grep -q '^\.TH VANTREL 1' \
        || fail "vantrel.1.gz holds no manual page"
fi
[ "$(readlink "$root/usr/share/man/man1/vantrel-gui.1.gz")" = vantrel.1.gz ] \
    || fail "vantrel-gui.1.gz does not lead to vantrel.1.gz"
if [ -f "$root/usr/share/doc/vantrel/changelog.gz" ]; then
    zcat "$root/usr/share/doc/vantrel/changelog.gz" | head -n 1 \
        | grep -q '^vantrel (1\.00) ' || fail "the changelog does not begin with vantrel (1.00)"
fi
grep -q '^Copyright: ' "$root/usr/share/doc/vantrel/copyright" 2>/dev/null \
    || fail "the copyright file names no copyright"

# The completion loads and completes vantrel.
completion=$root/usr/share/bash-completion/completions/vantrel
if [ -f "$completion" ]; then
    bash -c "source '$completion' && complete -p vantrel" >/dev/null 2>&1 \
        || fail "the bash completion does not complete vantrel"
fi

# The desktop entry starts the desktop program and names one main category.
desktop=$root/usr/share/applications/vantrel-gui.desktop
if [ -f "$desktop" ]; then
    grep -qE '^Exec=vantrel-gui( |$)' "$desktop" || fail "the desktop entry does not start vantrel-gui"
    main=$(grep '^Categories=' "$desktop" | cut -d= -f2 | tr ';' '\n' \
        | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility')
    [ "$main" -eq 1 ] || fail "the desktop entry names $main main categories, not one"
fi

# Every folder and file belongs to root, as dpkg will install them.
if dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qv '^root/root$'; then
    fail "some entries do not belong to root/root"
fi

if command -v lintian >/dev/null; then
    echo "lintian:"
    lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" | sed 's/^/  /'
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"
else
    echo "lintian is not installed: its checks are skipped"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "package checks passed: $deb"
