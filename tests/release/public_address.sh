#!/usr/bin/env bash
# The page's public address, as the one check reads it for the page's tags
# and the video's description: plain http(s) addresses pass whatever their
# case; anything else is refused with the exact message. The release refuses
# a bad one before it builds or draws anything.
#   public_address.sh <source dir>
set -u
root=$1
check=$root/scripts/public-address.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
long="https://party.example/$(printf 'x%.0s' $(seq 2000))"
not_plain="ORV_PUBLIC_URL is not a plain http:// or https:// address (no spaces, double quotes, query or fragment):"
no_host="ORV_PUBLIC_URL has no valid host name (letters, digits and inner hyphens between dots):"
no_port="ORV_PUBLIC_URL has a port outside 1 to 65535:"

expect() {  # address, message ("" when it passes)
  local said status
  said=$(python3 "$check" "$1" 2>&1); status=$?
  if [ -z "$2" ] && { [ "$status" -ne 0 ] || [ -n "$said" ]; }; then
    echo "'$1' was refused (status $status): $said" >&2; failures=$((failures + 1))
  elif [ -n "$2" ] && { [ "$status" -ne 1 ] || [ "$said" != "$2" ]; }; then
    echo "'${1:0:80}': status $status, said '${said:0:200}', expected '$2'" >&2; failures=$((failures + 1))
  fi
}

expect "https://party.example/" ""
expect "HTTPS://PARTY.EXAMPLE/" ""
expect "http://127.0.0.1:8000/index.html" ""
expect "https://party.example:65535/a&b/it's/%20x/" ""
expect "${long:0:2000}" ""
expect "$long" "ORV_PUBLIC_URL is longer than 2000 characters"
expect $'https://party.example/\nWin a prize: https://elsewhere.example/' "$not_plain https://party.example/\\nWin a prize: https://elsewhere.example/"
expect "javascript:alert(1)" "$not_plain javascript:alert(1)"
expect 'https://party.example/"><b>' "$not_plain https://party.example/\"><b>"
expect "https://party.example/?share=1" "$not_plain https://party.example/?share=1"
expect "https://party.example/%zz" "$not_plain https://party.example/%zz"
expect "https://-.-/" "$no_host https://-.-/"
expect "https://a..example/" "$no_host https://a..example/"
expect "https://" "$no_host https://"
expect "https://party.example:99999999/" "$no_port https://party.example:99999999/"
expect "https://party.example:0/" "$no_port https://party.example:0/"

said=$(ORV_PUBLIC_URL=javascript:alert\(1\) bash "$root/scripts/pack-release.sh" "$work/no-build" "$work/out" \
  --with-video 2>&1); status=$?
if [ "$status" -ne 1 ] || [ "$said" != "$not_plain javascript:alert(1)" ] || [ -e "$work/out" ]; then
  echo "the release with a bad address: status $status, said '$said'" >&2; failures=$((failures + 1))
fi
exit $((failures > 0))
