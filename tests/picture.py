"""The picture in the README is the program's own drawing: converts the
example folder at the text height 2.5 with --podglad, has the page draw
two of its files as a picture of their own in headless Chromium, and
compares that with docs/example-labels.svg. With --update, writes it
there instead.

    picture.py PROGRAM [--update]
"""
import os
import shutil
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURE = os.path.join(ROOT, "docs", "example-labels.svg")
FILES = ["budynek-12.txt", "garaz-12a.txt"]


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="czolowki-picture.")
    shutil.copytree(os.path.join(ROOT, "example", "in"), os.path.join(work, "in"))
    os.makedirs(os.path.join(work, "out"))
    subprocess.run([program, "--podglad"], cwd=work, input="2.5\n", text=True,
                   capture_output=True, check=True)
    options = Options()
    for a in ["--headless=new", "--disable-gpu", "--no-first-run",
              "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile")]:
        options.add_argument(a)
    if os.geteuid() == 0:  # Chromium won't start as root without it
        options.add_argument("--no-sandbox")
    if shutil.which("chromium"):
        options.binary_location = shutil.which("chromium")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                              options=options)
    try:
        driver.get("file://" + os.path.join(work, "podglad.html"))
        drawn = driver.execute_script(
            "return czolowki.picture(arguments[0], 612, 340)", FILES)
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
