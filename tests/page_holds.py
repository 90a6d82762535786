"""What the preview page holds of a large run, in headless Chromium: every
label up to its cap, each file's count, the labels whose record text it
had no room for said as such, and past the cap what it leaves out, said in
words.

    page_holds.py PROGRAM
"""
import os
import random
import shutil
import sys

from selenium.webdriver.common.by import By

import headless_chromium
from page_fixture import fail, failures, plain, record, run

PROGRAM = os.path.abspath(sys.argv[1])


def entries(driver):
    """The page's label entries, each file's: its lines' texts (the
    entries of the data that start with a small letter)."""
    return driver.execute_script("""
        const files = [];
        for (const e of document.getElementById('dane').textContent.split('\\n')) {
          if (e[0] === 'F') files.push([]);
          else if (e[0] >= 'a' && e[0] <= 'z') files[files.length - 1].push(e);
        }
        return files;""")


def check_long_segments(driver):
    """1000 long segments, their records with letters in the columns
    between the fields: all 1000 labels on the page, and the page says at
    which it kept no text."""
    rng = random.Random(4)
    lines = []
    for n in range(1000):
        X, Y = 5600000 + rng.uniform(0, 90000), 7400000 + rng.uniform(0, 90000)
        between = "".join(rng.choice("abcxyząęśćźżółń ") for _ in range(8))
        lines.append(record(X, Y, X + rng.uniform(-9000, 9000), Y + rng.uniform(-9000, 9000),
                            between))
    work = run(PROGRAM, {"dlugie.txt": lines})
    driver.get("file://" + os.path.join(work, "podglad.html"))
    held = entries(driver)
    if len(held) != 1 or len(held[0]) != 1000:
        fail("the page holds %s labels of 1000" % [len(f) for f in held])
    textless = sum(1 for e in held[0] if e.endswith(" \\-"))
    said = plain(driver.find_element(By.CSS_SELECTOR, "#lista .ile").text)
    if said != "1 000 czołówek" and said != "1000 czołówek":
        fail("dlugie.txt is summed up as " + said)
    note = driver.find_element(By.ID, "uwaga")
    if note.is_displayed() and "Strona pokazuje" in note.text:
        fail("the page says it left labels out: " + note.text)
    without = [plain(e.text) for e in driver.find_elements(By.CSS_SELECTOR, "#lista .bez-tekstu")]
    if textless and without != ["tekstu wiersza nie zapisano przy %d czołówkach" % textless]:
        fail("%d labels have no text on the page, and it says %s" % (textless, without))
    if not textless:
        fail("every label has its text: this fixture no longer tries the page's room")
    print("1000 long segments: %d without their text" % textless)
    shutil.rmtree(work)


def check_beyond_the_cap(driver):
    """200 001 labels: the first 200 000 on the page, the one after it said
    in words, and its file, all beyond the cap, says so."""
    lines = [record(5600000 + (n % 400) * 7.0, 7400000 + (n // 400) * 7.0,
                    5600000 + (n % 400) * 7.0 + 3.0, 7400000 + (n // 400) * 7.0 + 4.0)
             for n in range(200000)]
    work = run(PROGRAM, {"a.txt": lines, "b.txt": lines[:1]})
    driver.get("file://" + os.path.join(work, "podglad.html"))
    held = entries(driver)
    if [len(f) for f in held] != [200000, 0]:
        fail("the page holds %s labels" % [len(f) for f in held])
    note = driver.find_element(By.ID, "uwaga")
    said = "Strona pokazuje pierwsze 200 000 czołówek; nie pokazano 1 kolejnej czołówki."
    if not note.is_displayed() or said not in plain(note.text):
        fail("at 200 001 labels the page says %r" % note.text)
    driver.find_elements(By.CSS_SELECTOR, "button.plik")[1].click()
    said = "b.txt: poza stroną: pierwsze 200 000 czołówek"
    if said not in plain(note.text):
        fail("b.txt, beyond the cap, says %r" % note.text)
    shutil.rmtree(work)


def main():
    driver = headless_chromium.start(logs=True)
    try:
        check_long_segments(driver)
        check_beyond_the_cap(driver)
        for entry in driver.get_log("browser"):
            fail("the browser said " + entry["message"])
    finally:
        driver.quit()
    if failures:
        sys.exit(1)
    print("passed: what the page holds")


main()
