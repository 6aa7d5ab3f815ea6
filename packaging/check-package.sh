#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it as a user meets it: its files,
# its control fields and dependencies, lintian's verdict, and that its menu entry starts the game.
#   check-package.sh CPACK CPACK_CONFIG
set -euo pipefail
cpack=$1
config=$2

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "== Build the package"
if ! "$cpack" --config "$config" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack failed"
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/irodorin_1.0.0_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

echo "== Files, with their modes and owners"
expected=$(
    cat <<'EOF'
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/games/
-rwxr-xr-x root/root ./usr/games/irodorin
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/applications/
-rw-r--r-- root/root ./usr/share/applications/com.example.Irodorin.desktop
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/irodorin/
-rw-r--r-- root/root ./usr/share/doc/irodorin/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/irodorin/copyright
drwxr-xr-x root/root ./usr/share/icons/
drwxr-xr-x root/root ./usr/share/icons/hicolor/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/16x16/
drwxr-xr-x root/root ./usr/share/icons/hicolor/16x16/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/22x22/
drwxr-xr-x root/root ./usr/share/icons/hicolor/22x22/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/22x22/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/24x24/
drwxr-xr-x root/root ./usr/share/icons/hicolor/24x24/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/32x32/
drwxr-xr-x root/root ./usr/share/icons/hicolor/32x32/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/64x64/
drwxr-xr-x root/root ./usr/share/icons/hicolor/64x64/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/com.example.Irodorin.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/scalable/
drwxr-xr-x root/root ./usr/share/icons/hicolor/scalable/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/com.example.Irodorin.svg
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man6/
-rw-r--r-- root/root ./usr/share/man/man6/irodorin.6.gz
drwxr-xr-x root/root ./usr/share/metainfo/
-rw-r--r-- root/root ./usr/share/metainfo/com.example.Irodorin.metainfo.xml
EOF
)
actual=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    diff -u <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
    fail "the package holds other files than expected (- expected, + packaged)"
fi

echo "== Control fields"
while read -r field value; do
    got=$(dpkg-deb -f "$deb" "$field")
    [ "$got" = "$value" ] || fail "$field is '$got', expected '$value'"
done <<EOF
Package irodorin
Version 1.0.0
Architecture $arch
Section games
Priority optional
EOF
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, without versions; alternatives each count.
names=$(sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<<"$depends")
# shlibdeps must have found the libraries the binary links; the rest are run-time needs.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
    qt6-qpa-plugins fonts-ipafont-gothic; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
names=$(sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<<"$recommends")
for package in qt6-wayland libcanberra0 libcanberra-pulse sound-theme-freedesktop; do
    grep -qxF "$package" <<<"$names" || fail "Recommends lacks $package"
done

echo "== lintian"
lintian --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings"

echo "== Start the game from its menu entry"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
app_id=com.example.Irodorin
entry=$root/usr/share/applications/$app_id.desktop
read -ra fields <<<"$(sed -n 's/^Exec=//p' "$entry")"
# A launcher drops the field codes (%f and the like) when it opens no file.
command=()
for field in "${fields[@]}"; do [[ $field == %? ]] || command+=("$field"); done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
# A bare name would depend on /usr/games being in the PATH of whatever starts the entry.
[[ ${command[0]} == /usr/games/* ]] || fail "Exec names '${command[0]}', not a path in /usr/games"
command[0]=$root${command[0]}
[ -x "${command[0]}" ] || fail "Exec names no executable of the package"
# Wayland compositors match the window to its entry by the id the program gives itself.
# The id may be stored as UTF-8 or, from a u"" literal, as UTF-16.
utf16=
for ((i = 0; i < ${#app_id}; i++)); do utf16+="${app_id:i:1}\\x00"; done
LC_ALL=C grep -aqF "$app_id" "${command[0]}" ||
    LC_ALL=C grep -aqP "${utf16//./\\.}" "${command[0]}" ||
    fail "the binary does not name the application id $app_id"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^[0-9]\+$' "$scratch/display" 2>/dev/null && break
    sleep 0.1
done
grep -q '^[0-9]\+$' "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=:$(cat "$scratch/display")

env -u QT_QPA_PLATFORM "${command[@]}" >"$scratch/game.log" 2>&1 &
game=$!
pids+=("$game")
if ! windows=$(timeout 30 xdotool search --sync --onlyvisible --class "$wm_class"); then
    cat "$scratch/game.log"
    fail "no window of class '$wm_class' appeared"
fi
kill -0 "$game" 2>/dev/null || fail "the game exited: $(cat "$scratch/game.log")"
# xdotool matches without regard to case; desktops match StartupWMClass exactly.
window_class=$(xprop -id "${windows%%$'\n'*}" WM_CLASS)
echo "$window_class"
[[ $window_class == *", \"$wm_class\"" ]] || fail "StartupWMClass $wm_class is not the window's class"
echo "PASS"
