#!/usr/bin/env bash
# The window's folders keep their layers: app/ holds folders and its CMakeLists.txt alone; no
# include runs from one tab's page to another's or back up to the window; the shared controls
# and the look include no page; the settings store includes nothing of the window; the window
# never includes the command-line tool's headers; and no colour or font is defined outside look/.
#   window-layers.sh APP_DIR TOOLS_DIR
set -uo pipefail
app=$1
tools=$2
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

for entry in "$app"/*; do
  [[ -d "$entry" || "$(basename "$entry")" == CMakeLists.txt ]] || fail "app/ holds $(basename "$entry") at its top level"
done

# What each folder may include from app/, besides itself: a page, files/ and journal/ the
# shared layers alone; handsfree/ (speech and sound) is shared by the preferences and the form.
shared="controls look settings handsfree"
pages="table carnet options chart risk stats history preferences files journal"
declare -A allowed=(
  [look]=""
  [settings]=""
  [controls]="look settings"
  [handsfree]="controls look settings"
  [form]="$shared $pages"
  [main]="$shared form"
)
for page in $pages; do allowed[$page]=$shared; done
for folder in "${!allowed[@]}"; do
  [[ -d "$app/$folder" ]] || continue
  while IFS=: read -r file line include; do
    target=${include%%/*}
    [[ "$target" == "$folder" ]] && continue
    [[ " ${allowed[$folder]} " == *" $target "* ]] ||
      fail "${file#"$app"/}:$line includes $include: $folder/ may include only ${allowed[$folder]:-nothing} from app/"
  done < <(grep -rnoE '#include "[a-z_]+/[^"]+"' "$app/$folder" | sed -E 's/#include "(.*)"/\1/')
done

# The archive's headers are Qt-free and may be read by any folder; SQLite stays inside archive/.
while IFS= read -r hit; do fail "SQLite outside the archive: ${hit#"$app"/}"; done < <(
  grep -rnE '#include [<"]sqlite3?\.h[>"]|sqlite_handle\.h|archive_impl\.h' "$app" --include=*.cpp --include=*.h)

# The tool's own headers stay the tool's.
for header in "$tools"/*.h; do
  name=$(basename "$header")
  if grep -rqE "#include \"$name\"" "$app"; then fail "the window includes the tool's $name"; fi
done

colours='QColor\(0x|QColor\{0x|QColor [A-Za-z_]+\{|Qt::(black|white|red|green|blue|yellow|gray|darkGray|lightGray|cyan|magenta)\b|#[0-9A-Fa-f]{6}\b'
fonts='QFont\("|setFamil'
while IFS= read -r hit; do fail "a colour outside look/: ${hit#"$app"/}"; done < <(
  grep -rnE "$colours" "$app" --include=*.cpp --include=*.h | grep -v "^$app/look/")
while IFS= read -r hit; do fail "a font outside look/: ${hit#"$app"/}"; done < <(
  grep -rnE "$fonts" "$app" --include=*.cpp --include=*.h | grep -v "^$app/look/")

[[ $failed == 0 ]] && echo "the window's folders keep their layers"
exit $failed
