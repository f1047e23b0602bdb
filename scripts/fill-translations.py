#!/usr/bin/env python3
"""Lists the unfinished texts of a .ts file, or fills them in from a list.

usage: fill-translations.py --list translations/quorvin_de.ts > de.tsv
       (translate the third column of de.tsv)
       fill-translations.py translations/quorvin_de.ts de.tsv

Each line of the list is: context TAB source TAB translation, with "\\n" for a line break and
"\\t" for a tab. Run scripts/update-translations.sh first, and again afterwards: lupdate then
writes the file in its own form.
"""
import sys
import xml.etree.ElementTree as ET


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--list":
        for context in ET.parse(sys.argv[2]).getroot().iter("context"):
            for message in context.iter("message"):
                if message.find("translation").get("type") == "unfinished":
                    print("%s\t%s\t" % (context.findtext("name"), escape(message.findtext("source"))))
        return 0
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    ts, listing = sys.argv[1], sys.argv[2]
    wanted = {}
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[2]:
                wanted[(parts[0], unescape(parts[1]))] = unescape(parts[2])
    tree = ET.parse(ts)
    filled = 0
    for context in tree.getroot().iter("context"):
        for message in context.iter("message"):
            key = (context.findtext("name"), message.findtext("source"))
            translation = message.find("translation")
            if key in wanted and translation.get("type") == "unfinished":
                translation.text = wanted[key]
                del translation.attrib["type"]
                filled += 1
    tree.write(ts, encoding="utf-8", xml_declaration=True)
    text = open(ts, encoding="utf-8").read().replace(
        "<?xml version='1.0' encoding='utf-8'?>", '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
    open(ts, "w", encoding="utf-8").write(text)
    print("%s: %d filled" % (ts, filled))
    return 0


if __name__ == "__main__":
    sys.exit(main())
