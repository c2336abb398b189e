#!/usr/bin/env bash
# Lumbrel's translations, the .ts files in i18n/, kept in step with the texts in src/.
#   scripts/translations.sh update       lupdate: adds new texts (unfinished), drops gone ones
#   scripts/translations.sh check        fails when a .ts is stale, lupdate warns of a text it
#                                        cannot place (no context), or an entry is unfinished
#   scripts/translations.sh unfinished   lists each unfinished entry: file, context, source text
# A new language: add i18n/lumbrel_XX.ts to LUMBREL_LANGUAGES in src/CMakeLists.txt, run update,
# translate every entry (Qt Linguist, or by hand), and check.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bins=$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null || true)
[ -x "$bins/lupdate" ] || bins=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || true)
[ -x "$bins/lupdate" ] || bins=/usr/lib/qt6/bin
lupdate="$bins/lupdate"
[ -x "$lupdate" ] || { echo "translations: lupdate not found (qt6-l10n-tools)" >&2; exit 1; }

cd "$root"
files=(i18n/lumbrel_*.ts)

# lupdate FILES…: the same options for the update and the check, so only a change of texts differs.
run_lupdate() {
  "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h src -ts "$@" 2>&1
}

# Unfinished entries as "file: context: source", one a line; the English file holds plural forms
# only, so its other entries need no translation.
unfinished() {
  /usr/bin/env python3 - "$@" <<'PY'
import sys, xml.etree.ElementTree as ET
for path in sys.argv[1:]:
    plural_only = path.endswith("_en.ts")
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            translation = message.find("translation")
            numerus = message.get("numerus") == "yes"
            if plural_only and not numerus:
                continue
            forms = [f.text for f in translation.iter("numerusform")] if numerus else [translation.text]
            if translation.get("type") in ("unfinished", "vanished", "obsolete") or not all(forms):
                print(f"{path}: {name}: {message.findtext('source')!r}")
PY
}

case "${1:-}" in
update)
  run_lupdate "${files[@]}"
  # The English file: only the counted texts, whose singular the source does not say.
  "$lupdate" -silent -no-obsolete -locations none -pluralonly -extensions cpp,h src -ts i18n/lumbrel_en.ts
  ;;
check)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cp "${files[@]}" "$scratch/"
  copies=()
  for f in "${files[@]}"; do copies+=("$scratch/$(basename "$f")"); done
  warnings=$("$lupdate" -no-obsolete -locations none -extensions cpp,h src -ts "${copies[@]}" 2>&1 |
    grep -iE 'warning|cannot|lacks q_object|discarding' || true)
  status=0
  if [ -n "$warnings" ]; then
    echo "translations: lupdate cannot place these texts (give them a context):"; echo "$warnings"; status=1
  fi
  for f in "${files[@]}"; do
    [ "$f" = i18n/lumbrel_en.ts ] && continue
    if ! cmp -s "$f" "$scratch/$(basename "$f")"; then
      echo "translations: $f is stale: run make translations"; status=1
    fi
  done
  left=$(unfinished "${files[@]}")
  if [ -n "$left" ]; then
    echo "translations: $(echo "$left" | wc -l) unfinished entries (scripts/translations.sh unfinished):"
    echo "$left" | head -20
    status=1
  fi
  exit $status
  ;;
unfinished)
  unfinished "${files[@]}"
  ;;
*)
  echo "usage: $0 update|check|unfinished" >&2
  exit 2
  ;;
esac
