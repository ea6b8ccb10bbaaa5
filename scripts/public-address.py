#!/usr/bin/env python3
"""Checks the page's public address (ORV_PUBLIC_URL) for everything that
prints it: the page's preview tags and the video's description. Silent with
status 0 for a plain http(s) address; otherwise one line saying why, status 1.

    public-address.py ADDRESS
"""
import re
import sys

# Far above any real page's address, far below what a description or a
# preview tag should carry.
LONGEST = 2000

PLAIN = re.compile(r"(?P<scheme>[Hh][Tt][Tt][Pp][Ss]?)://(?P<host>[^/:]*)(:(?P<port>[0-9]*))?"
                   r"(?P<path>/([A-Za-z0-9._~!$&'()*+,;=:@/-]|%[0-9A-Fa-f]{2})*)?")
LABEL = re.compile(r"[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?")


def shown(address):
    """The address on one line, control characters escaped."""
    return address.encode("unicode_escape").decode("ascii")


def problem(address):
    if len(address) > LONGEST:
        return f"is longer than {LONGEST} characters"
    plain = PLAIN.fullmatch(address)
    if not plain:
        return ("is not a plain http:// or https:// address (no spaces, double quotes, "
                f"query or fragment): {shown(address)}")
    host = plain["host"]
    if len(host) > 253 or not all(LABEL.fullmatch(label) for label in host.split(".")):
        return f"has no valid host name (letters, digits and inner hyphens between dots): {address}"
    port = plain["port"]
    if port is not None and not (port.isdigit() and 1 <= int(port) <= 65535):
        return f"has a port outside 1 to 65535: {address}"
    return None


def main():
    if len(sys.argv) != 2:
        print("usage: public-address.py ADDRESS", file=sys.stderr)
        return 2
    said = problem(sys.argv[1])
    if said:
        print(f"ORV_PUBLIC_URL {said}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
