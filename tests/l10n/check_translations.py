#!/usr/bin/env python3
"""Every text of the code is in translations/quorvin_*.ts and translated there.

usage: check_translations.py SOURCE_ROOT WORK_FOLDER

lupdate is run over the code into copies of the .ts files (scripts/update-translations.sh
FOLDER): a text that is new in the code then shows as unfinished in the copy, a text gone from
the code as missing from it. Each translation must also keep the placeholders (%1, %2, ...) and
the accelerator (&) of its source text.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

LANGUAGES = ("de", "fr")


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment"))
            translation = message.find("translation")
            found[key] = (translation.text or "", translation.get("type"))
    return found


def accelerators(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def placeholders(text):
    return sorted(set(re.findall(r"%\d+", text)))


def describe(key):
    context, source, comment = key
    return "%s: %r%s" % (context, source, " (%s)" % comment if comment else "")


def main():
    root, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    subprocess.run([os.path.join(root, "scripts", "update-translations.sh"), work], check=True)
    problems = []
    for language in LANGUAGES:
        committed = messages(os.path.join(root, "translations", "quorvin_%s.ts" % language))
        current = messages(os.path.join(work, "quorvin_%s.ts" % language))
        for key in sorted(set(current) - set(committed), key=str):
            problems.append("%s: new text, not translated: %s" % (language, describe(key)))
        for key in sorted(set(committed) - set(current), key=str):
            problems.append("%s: no longer in the code: %s" % (language, describe(key)))
        for key, (text, kind) in sorted(committed.items(), key=str):
            source = key[1]
            if kind:
                problems.append("%s: marked %s: %s" % (language, kind, describe(key)))
            elif not text:
                problems.append("%s: empty translation: %s" % (language, describe(key)))
            elif placeholders(text) != placeholders(source):
                problems.append("%s: placeholders %s, the source has %s: %s"
                                % (language, placeholders(text), placeholders(source), describe(key)))
            elif accelerators(text) != accelerators(source):
                problems.append("%s: %d accelerators, the source has %d: %s"
                                % (language, accelerators(text), accelerators(source), describe(key)))
    for problem in problems:
        print(problem)
    if problems:
        print("Run scripts/update-translations.sh, then translate what is unfinished in translations/.")
        return 1
    print("%d texts, translated into %s" % (len(committed), " and ".join(LANGUAGES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
