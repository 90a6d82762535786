"""The picture in the README is the program's own drawing: converts the
example folder at the text height 2.5 with --podglad, has the page draw
all its files, as its first view shows them, as a picture of their own in
headless Chromium, and compares that with docs/example-labels.svg. With
--update, writes it there instead.

    picture.py PROGRAM [--update]
"""
import os
import shutil
import subprocess
import sys
import tempfile

import headless_chromium

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURE = os.path.join(ROOT, "docs", "example-labels.svg")
FILES = sorted(os.listdir(os.path.join(ROOT, "example", "in")))


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="czolowki-picture.")
    shutil.copytree(os.path.join(ROOT, "example", "in"), os.path.join(work, "in"))
    os.makedirs(os.path.join(work, "out"))
    subprocess.run([program, "--podglad"], cwd=work, input="2.5\n", text=True,
                   capture_output=True, check=True)
    driver = headless_chromium.start(window=None)
    try:
        driver.get("file://" + os.path.join(work, "podglad.html"))
        drawn = driver.execute_script(
            "return czolowki.picture(arguments[0], 640, 400)", FILES)
    finally:
        driver.quit()
    shutil.rmtree(work)
    if sys.argv[2:] == ["--update"]:
        with open(PICTURE, "w", encoding="utf-8", newline="") as f:
            f.write(drawn)
        return
    with open(PICTURE, encoding="utf-8", newline="") as f:
        kept = f.read()
    if kept != drawn:
        print("FAILED: docs/example-labels.svg is not what the page draws now"
              " (picture.py PROGRAM --update)")
        sys.exit(1)
    print("passed: picture")


main()
