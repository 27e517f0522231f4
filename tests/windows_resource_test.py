#!/usr/bin/env python3
"""Reads back the resources of the Windows exes, as Explorer reads them for a
file's icon and its Properties: each has an icon, and a version resource
whose product name, description and versions are the program's own (the
version the program itself shows, its numbers in the fixed part).

Usage: windows_resource_test.py KaveloXmlCheck.exe KaveloXmlReport.exe
(WINEPREFIX from the environment: the programs are asked for their version)
"""
import json
import os
import re
import struct
import subprocess
import sys

WINE = "/usr/lib/wine/wine64"
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resources(path):
    """{type id: [data of each resource of that type]} from a PE32+ file."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError("not a 64-bit Windows program")
    rsrc_rva, _ = struct.unpack_from("<II", data, optional + 112 + 2 * 8)
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            _, size, address, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"no section holds {rva:#x}")

    base = offset(rsrc_rva)

    def leaves(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if target & 0x80000000:
                for _, leaf in leaves(target & 0x7FFFFFFF):
                    yield name, leaf
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                yield name, data[offset(rva):offset(rva) + size]

    found = {}
    named, numbered = struct.unpack_from("<HH", data, base + 12)
    for i in range(named + numbered):
        kind, target = struct.unpack_from("<II", data, base + 16 + 8 * i)
        if target & 0x80000000:
            found[kind] = [leaf for _, leaf in leaves(target & 0x7FFFFFFF)]
    return found


def version_info(block):
    """The fixed numbers (file version as four numbers) and the strings of a
    VS_VERSIONINFO resource."""
    strings = {}

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = at + length
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        return key, value, value_length, kind, end

    key, value, value_length, _, end = node(0)
    fixed = struct.unpack_from("<13I", block, value)
    if key != "VS_VERSION_INFO" or fixed[0] != 0xFEEF04BD:
        raise ValueError("not a version resource")
    numbers = (fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF)
    at = (value + value_length + 3) & ~3
    while at < end:  # StringFileInfo, VarFileInfo
        key, child, _, _, child_end = node(at)
        if key == "StringFileInfo":
            table_at = child
            while table_at < child_end:  # one table per language
                _, entry, _, _, table_end = node(table_at)
                while entry < table_end:
                    name, text_at, _, _, entry_end = node(entry)
                    strings[name] = block[text_at:entry_end].decode("utf-16-le").split("\0")[0]
                    entry = (entry_end + 3) & ~3
                table_at = (table_end + 3) & ~3
        at = (child_end + 3) & ~3
    return numbers, strings


def shown_version(exe):
    env = dict(os.environ, WINEDEBUG="-all")
    name = os.path.basename(exe)[:-4]
    if name == "KaveloXmlCheck":
        out = subprocess.run([WINE, exe, "--version", "--format", "json"], capture_output=True, env=env, timeout=300)
        return json.loads(out.stdout)["version"]
    out = subprocess.run([WINE, exe, "--version"], capture_output=True, env=env, timeout=300)
    return out.stdout.decode().split()[-1]


def check_program(exe):
    name = os.path.basename(exe)[:-4]
    try:
        found = resources(exe)
    except (ValueError, struct.error) as e:
        failures.append(f"{name}: resources cannot be read: {e}")
        return
    check(len(found.get(RT_GROUP_ICON, [])) == 1 and found.get(RT_ICON), f"{name}: no icon")
    versions = found.get(RT_VERSION, [])
    check(len(versions) == 1, f"{name}: {len(versions)} version resources")
    if len(versions) != 1:
        return
    numbers, strings = version_info(versions[0])
    version = shown_version(exe)
    expected_numbers = tuple(int(n) for n in re.match(r"[0-9.]+", version).group(0).split(".")) + (0,)
    check(numbers == expected_numbers[:4], f"{name}: file version {numbers}, the program shows {version}")
    for key in ("FileVersion", "ProductVersion"):
        check(strings.get(key) == version, f"{name}: {key} {strings.get(key)!r}, the program shows {version}")
    check(strings.get("ProductName") == name, f"{name}: ProductName {strings.get('ProductName')!r}")
    check(strings.get("OriginalFilename") == name + ".exe", f"{name}: OriginalFilename")
    check(len(strings.get("FileDescription", "")) > 20, f"{name}: no FileDescription")


for program in sys.argv[1:]:
    check_program(program)
for f in failures:
    print("FAIL", f)
print("Resources of the exes:", "FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
