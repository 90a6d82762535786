"""The preview page (--podglad) as a person uses it, in headless Chromium.

Runs the program with --podglad on working folders of its own, opens each
page from the disk and reads back what the browser drew: every label must
stand where its label line says, beside its segment as its record holds
it, turned by its angle, with its text; every file and every skipped line
must be listed; pointing at a label must show its file, line, record and
label line; the buttons, the wheel, dragging and choosing a file must
move the view; names that look like markup must run nothing, nor a
script put into the page; the labels of a file that could not be read to
its end must not be drawn; and the page must ask for nothing outside
itself.

    preview_browser.py PROGRAM
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import headless_chromium

PROGRAM = os.path.abspath(sys.argv[1])
failures = []


def fail(what):
    failures.append(what)
    print("FAILED: " + what)


def columns(x1, y1, x2, y2, gap=" " * 8):
    """A record line: four fields of 10 columns, 18 apart."""
    return "%10.2f%s%10.2f%s%10.2f%s%10.2f" % (x1, gap, y1, gap, x2, gap, y2)


# A segment from (100, 200) in each quadrant and along each axis, both
# ways; the two points of a segment taken twice; a line without a field;
# a point code in UTF-8 between the first two fields.
SEGMENTS = [
    (100, 200, 103, 204), (100, 200, 97, 204), (100, 200, 97, 196),
    (100, 200, 103, 196), (100, 200, 110, 200), (110, 200, 100, 200),
    (100, 200, 100, 210), (100, 210, 100, 200), (100, 200, 100, 200),
]
LINES = [columns(*s) for s in SEGMENTS]
# Skipped, line 5; what it holds would end the page's data and run a
# script, were it not text.
LINES.insert(4, "    100.00  </script><script>alert(3)</script>")
LINES.append("    105.00  s\u0142up      207.00            109.00            203.00")
RECORDS = {}  # line number: (X1, Y1, X2, Y2)
for number, text in enumerate(LINES, 1):
    if len(text) >= 64:
        RECORDS[number] = tuple(float(text[f * 18:f * 18 + 10]) for f in range(4))

# Names that would be markup on a page. (No name can hold "</script",
# whose slash separates folders.)
HOSTILE = ["<img src=x onerror=alert(1)>.txt", "<script>alert(2)<\\script>.txt"]


def make_folder(height):
    """A working folder: the segments, a folder named like a measurement
    file (not opened), a measurement file that is its own label file (not
    written), and two files named like markup; run with --podglad at
    `height`. Returns the folder and what the program printed."""
    work = tempfile.mkdtemp(prefix="czolowki-preview.")
    os.makedirs(os.path.join(work, "in", "folder.txt"))
    os.makedirs(os.path.join(work, "out"))
    with open(os.path.join(work, "in", "kwadranty.txt"), "w", encoding="utf-8",
              newline="") as f:
        f.write("".join(line + "\r\n" for line in LINES))
    for name in HOSTILE + ["sam.txt"]:
        with open(os.path.join(work, "in", name), "w", newline="") as f:
            f.write(columns(*SEGMENTS[0]) + "\r\n")
    os.link(os.path.join(work, "in", "sam.txt"), os.path.join(work, "out", "sam.txt"))
    done = subprocess.run([PROGRAM, "--podglad"], cwd=work, input=height + "\n",
                          capture_output=True, text=True)
    if done.returncode != 1:  # folder.txt and sam.txt are not converted
        fail("the run ended with %d: %s" % (done.returncode, done.stdout))
    page = os.path.join(work, "podglad.html")
    if "Podglad: " + page not in done.stdout:
        fail("the run did not say where the page is: " + done.stdout)
    return work


def browser():
    return headless_chromium.start(logs=True)


# What the browser drew of the label and the segment of a line: screen
# points of the label's anchor and of the segment's ends, the label's
# turn, its text and its box in the drawing's units.
DRAWN = """
const [file, line] = arguments;
const sel = `[data-plik="${file}"][data-wiersz="${line}"]`;
const text = document.querySelector('text.czolowka' + sel);
const segment = document.querySelector('line.odcinek' + sel);
if (!text || !segment) return null;
function at(element, x, y) {
  const p = element.ownerSVGElement.createSVGPoint();
  p.x = x; p.y = y;
  const q = p.matrixTransform(element.getScreenCTM());
  return [q.x, q.y];
}
const m = text.getScreenCTM();
const x = text.x.baseVal[0].value, y = text.y.baseVal[0].value;
const box = text.getBBox();
const number = (e, a) => e[a].baseVal.value;
return {
  anchor: at(text, x, y), turn: Math.atan2(m.b, m.a) * 180 / Math.PI,
  scale: Math.hypot(m.a, m.b), text: text.textContent,
  start: at(segment, number(segment, 'x1'), number(segment, 'y1')),
  end: at(segment, number(segment, 'x2'), number(segment, 'y2')),
  box: [box.x, box.y, box.width, box.height], x: x, y: y,
  view: document.getElementById('rysunek').getBoundingClientRect().toJSON()
};
"""


def label_lines(work, name):
    with open(os.path.join(work, "out", name), encoding="ascii", newline="") as f:
        return f.read().split("\r\n")[:-1]


def close(a, b, tolerance=0.6):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def check_labels(driver, work, file_index, height):
    """Every label of kwadranty.txt as its label line says, beside its
    segment as the record holds it."""
    labels = label_lines(work, "kwadranty.txt")
    numbers = sorted(RECORDS)
    if len(labels) != len(numbers):
        fail("%d label lines for %d records" % (len(labels), len(numbers)))
    for number, label in zip(numbers, labels):
        X, Y, H, kat, length = label.split("\t")
        X1, Y1, X2, Y2 = RECORDS[number]
        d = driver.execute_script(DRAWN, file_index, number)
        where = "height %s, line %d" % (height, number)
        if d is None:
            fail(where + ": no label or segment drawn")
            continue
        s = d["scale"]
        # X up, Y to the right, from the segment's first point.
        end = (d["start"][0] + s * (Y2 - Y1), d["start"][1] - s * (X2 - X1))
        anchor = (d["start"][0] + s * (float(Y) - Y1),
                  d["start"][1] - s * (float(X) - X1))
        if not close(d["end"], end):
            fail("%s: the segment ends at %s, not %s" % (where, d["end"], end))
        if not close(d["anchor"], anchor):
            fail("%s: the label stands at %s, its label line says %s"
                 % (where, d["anchor"], anchor))
        turn = (d["turn"] - float(kat)) % 360
        if min(turn, 360 - turn) > 0.01:
            fail("%s: turned by %.4f, its label line says %s" % (where, d["turn"], kat))
        if d["text"] != length.strip('"'):
            fail("%s: the text %r, its label line says %s" % (where, d["text"], length))
        bx, by, bw, bh = d["box"]
        h = abs(float(height))
        if not 1.2 * h <= bh <= 2.1 * h:
            fail("%s: text %.2f high for the height %s" % (where, bh, height))
        if abs(bx + bw / 2 - d["x"]) > 0.02 * bw:
            fail(where + ": the text is not centred on its insertion point")
        if not 0.6 <= (d["y"] - by) / bh <= 0.95:
            fail(where + ": the baseline does not pass through the insertion point")


def check_list(driver):
    names = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "#lista .nazwa")]
    expected = sorted(["kwadranty.txt", "folder.txt", "sam.txt"] + HOSTILE, key=str.upper)
    if sorted(names) != sorted(expected):
        fail("the files listed: %s" % names)
    items = {e.find_element(By.CSS_SELECTOR, ".nazwa").text: e
             for e in driver.find_elements(By.CSS_SELECTOR, "#lista > li")}
    summary = items["kwadranty.txt"].find_element(By.CSS_SELECTOR, ".ile").text
    if summary != "%d czołówek, 1 pominięty wiersz" % len(RECORDS):
        fail("kwadranty.txt is summed up as: " + summary)
    skipped = [e.text for e in items["kwadranty.txt"].find_elements(By.CSS_SELECTOR, ".pominiete li")]
    if len(skipped) != 1 or not skipped[0].startswith("wiersz 5: brakuje pola") \
            or not skipped[0].endswith(LINES[4]):
        fail("the skipped lines listed: %s" % skipped)
    # Each file not converted with the run's reason, in Polish letters.
    for name, reason in [("folder.txt", "to jest folder"),
                         ("sam.txt", "to jest sam plik pomiarów")]:
        said = items[name].find_element(By.CSS_SELECTOR, ".ile").text
        why = [e.text for e in items[name].find_elements(By.CSS_SELECTOR, ".powod")]
        if "nie zamieniono" not in said or why != ["powód: " + reason]:
            fail("%s is listed as: %s %s" % (name, said, why))


def check_pointing(driver, work, file_index):
    """Pointing at a label shows its file, line, record and label line."""
    number = max(RECORDS)  # the one with a point code
    text = driver.find_element(By.CSS_SELECTOR, 'text.czolowka[data-plik="%d"][data-wiersz="%d"]' % (file_index, number))
    ActionChains(driver).move_to_element(text).perform()
    box = driver.find_element(By.ID, "szczegoly")
    if not box.is_displayed():
        fail("pointing at a label shows nothing")
        return
    shown = box.text
    record = driver.find_element(By.CSS_SELECTOR, "#szczegoly .tekst-wiersza").get_attribute("textContent")
    label = driver.find_element(By.CSS_SELECTOR, "#szczegoly .wiersz-czolowki").get_attribute("textContent")
    if "Plik: kwadranty.txt" not in shown or "Wiersz %d " % number not in shown:
        fail("pointing shows: " + shown)
    if record.split("\n")[2] != LINES[number - 1]:
        fail("the record shown: %r" % record)
    if label != label_lines(work, "kwadranty.txt")[-1]:
        fail("the label line shown: %r" % label)


def anchors(driver, file_index):
    return {n: driver.execute_script(DRAWN, file_index, n)["anchor"] for n in RECORDS}


def check_moving(driver, file_index):
    before = anchors(driver, file_index)
    scale = driver.execute_script(DRAWN, file_index, 1)["scale"]
    driver.find_element(By.ID, "blizej").click()
    if abs(driver.execute_script(DRAWN, file_index, 1)["scale"] / scale - 1.5) > 1e-6:
        fail("the + button does not zoom in")
    driver.find_element(By.ID, "dopasuj").click()
    if any(not close(before[n], a, 0.01) for n, a in anchors(driver, file_index).items()):
        fail("fitting does not come back to the whole run")
    svg = driver.find_element(By.ID, "rysunek")
    ActionChains(driver).move_to_element_with_offset(svg, 10, 10).click_and_hold() \
        .move_by_offset(60, 35).release().perform()
    moved = anchors(driver, file_index)
    if any(not close((before[n][0] + 60, before[n][1] + 35), a, 1) for n, a in moved.items()):
        fail("dragging does not move the drawing with the pointer")
    ActionChains(driver).scroll_from_origin(
        webdriver.common.actions.wheel_input.ScrollOrigin.from_element(svg), 0, -200).perform()
    if driver.execute_script(DRAWN, file_index, 1)["scale"] <= scale:
        fail("the wheel does not zoom in")
    driver.find_element(By.ID, "dopasuj").click()


def check_choosing(driver):
    """Choosing a file brings its segments into view."""
    buttons = driver.find_elements(By.CSS_SELECTOR, "button.plik")
    for index, button in enumerate(buttons):
        if button.find_element(By.CSS_SELECTOR, ".nazwa").text != HOSTILE[0]:
            continue
        button.click()
        d = driver.execute_script(DRAWN, index, 1)
        v = d["view"]
        inside = lambda p: v["left"] <= p[0] <= v["right"] and v["top"] <= p[1] <= v["bottom"]
        if not (inside(d["start"]) and inside(d["end"])) or d["scale"] < 20:
            fail("choosing %s does not bring its segment into view" % HOSTILE[0])
        driver.find_element(By.ID, "dopasuj").click()


def check_page(driver, work, height):
    page = os.path.join(work, "podglad.html")
    driver.get("file://" + page)
    files = driver.execute_script(
        "return [...document.querySelectorAll('#lista > li')].map(e => e.querySelector('.nazwa').textContent)")
    file_index = files.index("kwadranty.txt")
    check_labels(driver, work, file_index, height)
    check_list(driver)
    check_pointing(driver, work, file_index)
    check_moving(driver, file_index)
    check_choosing(driver)
    # Names that look like markup ran nothing, and nothing came from outside.
    try:
        fail("an alert: " + driver.switch_to.alert.text)
    except NoAlertPresentException:
        pass
    if driver.execute_script("return document.querySelectorAll('img, iframe, object, embed').length"):
        fail("a name became an element")
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] != "Network.requestWillBeSent":
            continue
        asked = message["params"]
        # (What the browser's own pages ask for, it asks for itself.)
        if asked.get("documentURL") == "file://" + page and \
                asked["request"]["url"] != "file://" + page:
            fail("the page asked for " + asked["request"]["url"])
    for entry in driver.get_log("browser"):
        fail("the browser said: " + entry["message"])


def check_no_inline_script(driver):
    """The page's policy lets no script run but its own: not one put into
    it through the page itself."""
    ran = driver.execute_script("""
        const s = document.createElement('script');
        s.textContent = 'window.ranInline = 1;';
        document.body.appendChild(s);
        return window.ranInline === 1;""")
    if ran:
        fail("a script put into the page ran")


def check_not_read(driver):
    """A file whose reading fails after its first block (the failure
    injected by strace into the program's second read of it): it is listed
    as not converted, and none of the labels it gave before is drawn."""
    if not shutil.which("strace"):
        fail("strace is not installed")
        return
    work = tempfile.mkdtemp(prefix="czolowki-preview.")
    os.makedirs(os.path.join(work, "in"))
    os.makedirs(os.path.join(work, "out"))
    with open(os.path.join(work, "in", "a.txt"), "w", newline="") as f:
        f.write((columns(*SEGMENTS[0]) + "\r\n") * 3000)
    with open(os.path.join(work, "in", "b.txt"), "w", newline="") as f:
        f.write(columns(*SEGMENTS[1]) + "\r\n")
    # Which of the program's reads is the second of a.txt (a build with
    # sanitizers reads more of its own at start), then that read failing.
    log = os.path.join(work, "reads")
    subprocess.run(["strace", "-qq", "-o", log, "-e", "trace=openat,read",
                    PROGRAM, "--podglad"], cwd=work, input="2.5\n",
                   capture_output=True, text=True)
    os.remove(os.path.join(work, "podglad.html"))
    shutil.rmtree(os.path.join(work, "out"))
    os.makedirs(os.path.join(work, "out"))
    reads, fd, of_a = 0, None, []
    with open(log) as f:
        for call in f:
            if call.startswith("openat(") and '"in/a.txt"' in call:
                fd = call.rsplit("= ", 1)[1].strip()
            elif call.startswith("read("):
                reads += 1
                if fd is not None and call.startswith("read(%s," % fd):
                    of_a.append(reads)
    if len(of_a) < 2:
        fail("a.txt was read %d times, not in blocks" % len(of_a))
        return
    done = subprocess.run(
        ["strace", "-qq", "-o", "/dev/null", "-e", "trace=read",
         "-e", "inject=read:error=EIO:when=%d" % of_a[1], PROGRAM,
         "--podglad"],
        cwd=work, input="2.5\n", capture_output=True, text=True)
    if "Problem z odczytem pliku a.txt" not in done.stdout:
        fail("the read of a.txt did not fail: " + done.stdout)
    driver.get("file://" + os.path.join(work, "podglad.html"))
    said = driver.find_element(By.CSS_SELECTOR, '#lista li[data-plik="0"] .ile').text
    if "nie zamieniono" not in said:
        fail("a.txt, not read to its end, is listed as: " + said)
    driver.find_elements(By.CSS_SELECTOR, "button.plik")[0].click()
    drawn = driver.execute_script(
        "return document.querySelectorAll('#widok [data-plik=\"0\"]').length")
    if drawn:
        fail("%d parts of a.txt, not read to its end, are drawn" % drawn)
    if not failures:
        shutil.rmtree(work)
    else:
        print("the working folder is left in " + work)


def main():
    driver = browser()
    try:
        for height in ["2.5", "-2.5"]:
            work = make_folder(height)
            check_page(driver, work, height)
            if not failures:
                shutil.rmtree(work)
            else:
                print("the working folder is left in " + work)
        check_no_inline_script(driver)
        check_not_read(driver)
    finally:
        driver.quit()
    if failures:
        sys.exit(1)
    print("passed: the preview in a browser")


main()
