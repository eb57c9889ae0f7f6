#!/usr/bin/env bash
# Prepares the Wine prefix once: booted, the Chinese font faces mapped to a font Debian ships,
# and Wine drawing its own window frames so that X and Win32 rectangles agree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
stamp="$WINEPREFIX/.tessarin-ready"
[ -f "$stamp" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
echo "prefix: creating $WINEPREFIX (about half a minute)"
# No display is needed to boot the prefix; keep Wine's services off our pipes.
DISPLAY= wineboot -i </dev/null >"$WINEPREFIX.log" 2>&1 || true
reg="$(mktemp --suffix=.reg)"
# regedit wants UTF-16LE with a byte-order mark.
printf '\xff\xfe' >"$reg"
iconv -f UTF-8 -t UTF-16LE >>"$reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"微软雅黑"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"
"宋体"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"UseTakeFocus"="N"

REG
DISPLAY= wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" </dev/null >>"$WINEPREFIX.log" 2>&1
wineserver -w
rm -f "$reg"
touch "$stamp"
