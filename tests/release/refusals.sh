#!/usr/bin/env bash
# The page's public address, as the one check reads it for the page's tags
# and the video's description: plain http(s) addresses pass whatever their
# case; anything else is refused with the exact message. The release with
# its video refuses a bad one, and a missing ffprobe, before it draws anything.
#   refusals.sh <source dir>
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The table in one run of the check's own code: address, then why not ("" when it passes).
python3 - "$root/scripts/public-address.py" <<'PY' || failures=$((failures + 1))
import importlib.util, sys
source = importlib.util.spec_from_file_location("public_address", sys.argv[1])
check = importlib.util.module_from_spec(source)
source.loader.exec_module(check)
not_plain = "is not a plain http:// or https:// address (no spaces, double quotes, query or fragment): "
no_host = "has no valid host name (letters, digits and inner hyphens between dots): "
no_port = "has a port outside 1 to 65535: "
longest = "https://party.example/" + "x" * (2000 - 22)
cases = [
    ("https://party.example/", None),
    ("HTTPS://PARTY.EXAMPLE/", None),
    ("http://127.0.0.1:8000/index.html", None),
    ("https://party.example:65535/a&b/it's/%20x/", None),
    (longest, None),
    (longest + "x", "is longer than 2000 characters"),
    ("https://party.example/" + "x" * 100000, "is longer than 2000 characters"),
    ("https://party.example/\nWin a prize: https://elsewhere.example/",
     not_plain + "https://party.example/\\nWin a prize: https://elsewhere.example/"),
    ("javascript:alert(1)", not_plain + "javascript:alert(1)"),
    ('https://party.example/"><b>', not_plain + 'https://party.example/"><b>'),
    ("https://party.example/?share=1", not_plain + "https://party.example/?share=1"),
    ("https://party.example/%zz", not_plain + "https://party.example/%zz"),
    ("https://-.-/", no_host + "https://-.-/"),
    ("https://a..example/", no_host + "https://a..example/"),
    ("https://", no_host + "https://"),
    ("https://party.example:99999999/", no_port + "https://party.example:99999999/"),
    ("https://party.example:0/", no_port + "https://party.example:0/"),
]
wrong = [(address[:80], check.problem(address), expected) for address, expected in cases
         if check.problem(address) != expected]
for address, got, expected in wrong:
    print(f"{address!r}: {got!r}, expected {expected!r}", file=sys.stderr)
sys.exit(1 if wrong else 0)
PY

said=$(ORV_PUBLIC_URL=javascript:alert\(1\) bash "$root/scripts/pack-release.sh" "$work/no-build" "$work/out" \
  --with-video 2>&1); status=$?
expected="ORV_PUBLIC_URL is not a plain http:// or https:// address (no spaces, double quotes, query or fragment): javascript:alert(1)"
if [ "$status" -ne 1 ] || [ "$said" != "$expected" ] || [ -e "$work/out" ]; then
  echo "the release with a bad address: status $status, said '$said'" >&2; failures=$((failures + 1))
fi
# Only what the script needs up to its checks is on PATH.
mkdir "$work/bin"
for program in bash dirname basename; do ln -s "$(command -v "$program")" "$work/bin/$program"; done
said=$(PATH=$work/bin bash "$root/scripts/pack-release.sh" "$work/no-build" "$work/out" --with-video 2>&1); status=$?
expected="release: ffprobe was not found on PATH; scripts/setup.sh installs it"
if [ "$status" -ne 1 ] || [ "$said" != "$expected" ] || [ -e "$work/out" ]; then
  echo "the release without ffprobe: status $status, said '$said'" >&2; failures=$((failures + 1))
fi
exit $((failures > 0))
