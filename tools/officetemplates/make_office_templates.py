#!/usr/bin/python3
"""Writes the office templates of each country into data/Templates/<country>/Office/:
DefaultTemplate.ott, GameReport.ott and GameReport.ots (see tools/officetemplates/README.md).

    /usr/bin/python3 tools/officetemplates/make_office_templates.py [--country EUR] [--sample DIR] [--render]

--sample DIR  does not write the templates: fills the shipped ones with a made-up game, as the report
              does, into DIR (which must lie under /tmp)
--render      also renders each written document to PDF and PNG pages beside it (the templates' own
              renderings go to /tmp/officetemplates-render)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sheet_report  # noqa: E402
import text_report  # noqa: E402
from suite import Suite, render_pdf  # noqa: E402
from texts import COUNTRIES, TEXTS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RENDER_DIR = "/tmp/officetemplates-render"


def office_folder(country):
    return os.path.join(ROOT, "data", "Templates", country, "Office")


def write_templates(suite, countries):
    written = []
    for code in countries:
        country, t = COUNTRIES[code], TEXTS[COUNTRIES[code]["language"]]
        folder = office_folder(code)
        os.makedirs(folder, exist_ok=True)
        for name, make in (("DefaultTemplate.ott", text_report.make_default_template),
                           ("GameReport.ott", text_report.make_game_report),
                           ("GameReport.ots", sheet_report.make_game_report)):
            path = os.path.join(folder, name)
            make(suite, country, t, path)
            written.append(path)
            print(path)
    return written


def write_samples(suite, countries, out_dir):
    written = []
    for code in countries:
        country, t = COUNTRIES[code], TEXTS[COUNTRIES[code]["language"]]
        folder = office_folder(code)
        for template, fill, ext in (("GameReport.ott", text_report.fill_sample, "odt"),
                                    ("GameReport.ots", sheet_report.fill_sample, "ods")):
            path = os.path.join(out_dir, f"{code}_GameReport.{ext}")
            fill(suite, os.path.join(folder, template), country, t, path)
            written.append(path)
            print(path)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--country", action="append", choices=sorted(COUNTRIES), help="only this country")
    parser.add_argument("--sample", metavar="DIR", help="fill the templates with a made-up game into DIR")
    parser.add_argument("--render", action="store_true", help="render what was written to PDF and PNG")
    args = parser.parse_args()
    countries = args.country or sorted(COUNTRIES)
    if args.sample:
        out_dir = os.path.realpath(args.sample)
        if not out_dir.startswith("/tmp/"):
            parser.error("the sample documents go under /tmp only")
        os.makedirs(out_dir, exist_ok=True)
    with Suite() as suite:
        written = write_samples(suite, countries, out_dir) if args.sample else write_templates(suite, countries)
    if args.render:
        for path in written:
            target = os.path.dirname(path) if args.sample else os.path.join(
                RENDER_DIR, os.path.basename(os.path.dirname(os.path.dirname(path))))
            os.makedirs(target, exist_ok=True)
            print(render_pdf(path, target))


if __name__ == "__main__":
    main()
