"""The preview page as a surveyor checks a run with it, in headless Chromium.

Runs the program with --podglad on working folders of its own and reads
back what the page found and says:
- the labels it marks, for a fixture whose overlapping and clear pairs are
  known (a pair that meets only as turned, one whose boxes' extents meet
  but which stay clear, a label across another segment, one across its
  own), and for a crowd of random segments against a model of the boxes
  of its own; counted per file and stepped through, each shown readable
  with its details;
- a chosen file in its colour, the others faded; a file with nothing
  drawn saying so;
- the first view of files far apart, and of a label far from the rest;
- the scale bar's unit, the legend, the pointer's coordinates;
- what it says where it leaves labels out, in Polish for every number.

    page_checking.py PROGRAM
"""
import math
import os
import random
import shutil
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import headless_chromium
from page_fixture import fail, failures, plain, record, run

PROGRAM = os.path.abspath(sys.argv[1])


def open_page(driver, work):
    driver.get("file://" + os.path.join(work, "podglad.html"))


def label_lines(work, name):
    with open(os.path.join(work, "out", name), encoding="ascii", newline="") as f:
        return [line.split("\t") for line in f.read().split("\r\n")[:-1]]


# ---- A model of the boxes, of its own: polygons clipped, not projected ----

def box(X, Y, angle, text, height):
    """The corners (X, Y) of a label's box on the map: from its baseline up
    to its height, as long as its text at 0.6 of the height a character,
    centred on its insertion point, turned by its angle."""
    a = math.radians(angle)
    along = (-math.sin(a), math.cos(a))  # the text reads along this
    up = (math.cos(a), math.sin(a))
    half = len(text) * 0.6 * height / 2
    return [(X - half * along[0], Y - half * along[1]),
            (X + half * along[0], Y + half * along[1]),
            (X + half * along[0] + height * up[0], Y + half * along[1] + height * up[1]),
            (X - half * along[0] + height * up[0], Y - half * along[1] + height * up[1])]


def counterclockwise(polygon):
    area = sum(p[0] * q[1] - q[0] * p[1]
               for p, q in zip(polygon, polygon[1:] + polygon[:1]))
    return polygon if area > 0 else polygon[::-1]


def clipped_area(a, b):
    """The area of the convex polygons a and b in common (Sutherland and
    Hodgman)."""
    a, b = counterclockwise(a), counterclockwise(b)
    out = a
    for p, q in zip(b, b[1:] + b[:1]):
        inside = lambda r: (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]) >= 0
        points, out = out, []
        for r, s in zip(points, points[1:] + points[:1]):
            if inside(s):
                if not inside(r):
                    out.append(meeting(p, q, r, s))
                out.append(s)
            elif inside(r):
                out.append(meeting(p, q, r, s))
        if not out:
            return 0.0
    return abs(sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(out, out[1:] + out[:1]))) / 2


def meeting(p, q, r, s):
    """Where the line through r and s meets the line through p and q."""
    d1 = (q[0] - p[0], q[1] - p[1])
    d2 = (s[0] - r[0], s[1] - r[1])
    t = ((p[0] - r[0]) * d1[1] - (p[1] - r[1]) * d1[0]) / (d2[0] * d1[1] - d2[1] * d1[0])
    return (r[0] + t * d2[0], r[1] + t * d2[1])


def length_inside(polygon, start, end):
    """How much of the segment lies inside the convex polygon (Cyrus and
    Beck)."""
    polygon = counterclockwise(polygon)
    t0, t1 = 0.0, 1.0
    d = (end[0] - start[0], end[1] - start[1])
    for p, q in zip(polygon, polygon[1:] + polygon[:1]):
        normal = (-(q[1] - p[1]), q[0] - p[0])  # inward
        num = normal[0] * (start[0] - p[0]) + normal[1] * (start[1] - p[1])
        den = normal[0] * d[0] + normal[1] * d[1]
        if den == 0:
            if num < 0:
                return 0.0
        elif den > 0:
            t0 = max(t0, -num / den)
        else:
            t1 = min(t1, -num / den)
    return max(0.0, t1 - t0) * math.hypot(*d)


OVER_LABEL, OVER_SEGMENT, OVER_OWN = "nachodzi", "przecina", "na-swoim"


def model_marks(work, files):
    """What the model marks of each (file, line): the labels of `files`
    (names: records), their boxes from the label files."""
    labels = []
    for name, records in files.items():
        for line, (fields, rec) in enumerate(zip(label_lines(work, name), records), 1):
            X, Y, H, angle, text = fields
            ends = [float(rec[f * 18:f * 18 + 10]) for f in range(4)]
            labels.append(((name, line), box(float(X), float(Y), float(angle),
                                              text.strip('"'), float(H)),
                           ((ends[0], ends[1]), (ends[2], ends[3]))))
    marks = {}
    for key, b, segment in labels:
        found = set()
        if length_inside(b, *segment) > 1e-9:
            found.add(OVER_OWN)
        for other, ob, osegment in labels:
            if other == key:
                continue
            if clipped_area(b, ob) > 1e-9:
                found.add(OVER_LABEL)
            if length_inside(b, *osegment) > 1e-9:
                found.add(OVER_SEGMENT)
        if found:
            marks[key] = found
    return marks


def page_marks(driver):
    """The marks the page drew, (file's name, line): the kinds."""
    names = file_names(driver)
    drawn = driver.execute_script("""
        return [...document.querySelectorAll('path.znacznik')].map(e =>
            [Number(e.getAttribute('data-plik')), Number(e.getAttribute('data-wiersz')),
             e.getAttribute('class')]);""")
    return {(names[f], line): set(c.split()) & {OVER_LABEL, OVER_SEGMENT, OVER_OWN}
            for f, line, c in drawn}


def file_names(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#lista .nazwa')].map(e => e.textContent)")


def items(driver):
    return {e.find_element(By.CSS_SELECTOR, ".nazwa").text: e
            for e in driver.find_elements(By.CSS_SELECTOR, "#lista > li")}


# ---- The labels to check ----

R = math.sqrt(0.5)


def along_diagonal(X, Y, length):
    return (X, Y, X + length * R, Y + length * R)


# Each pair far enough from the others to meet none of them. At the
# height 2.5 a label of "-5.00-" is 9 long and stands 0.5 aside.
MARKED = {
    "a.txt": [
        (0, 0, 0, 5), (1, 0, 1, 5),  # 1, 2: one over the other; 2's segment
                                     # crosses 1's box too
        (0, 100, 0, 105), (12, 100, 12, 105),  # 3, 4: clear
        # 5, 6: one after the other along a diagonal, 7 apart: clear were
        # they not turned; turned, they meet
        along_diagonal(0, 200, 5), along_diagonal(7 * R, 200 + 7 * R, 5),
    ],
    "b.txt": [
        # 1, 2: side by side on a diagonal, 4 apart: the extents of their
        # boxes meet, the turned boxes do not
        along_diagonal(0, 300, 5), along_diagonal(4 * R, 300 - 4 * R, 5),
        # 3: its label across segment 4, whose label is clear of both
        (0, 400, 0, 409), (19, 404.5, -1, 404.5),
        (0, 500, 10, 500),  # 5: along +X exactly: across its own segment
    ],
}
EXPECTED_MARKS = {
    ("a.txt", 1): {OVER_LABEL, OVER_SEGMENT}, ("a.txt", 2): {OVER_LABEL},
    ("a.txt", 5): {OVER_LABEL}, ("a.txt", 6): {OVER_LABEL},
    ("b.txt", 3): {OVER_SEGMENT}, ("b.txt", 5): {OVER_OWN},
}
SAID = {OVER_LABEL: "nachodzi na inną czołówkę", OVER_SEGMENT: "przecina inny odcinek",
        OVER_OWN: "leży na swoim odcinku"}


# The screen height of a label's text and whether it is in view.
SHOWN = """
const [file, line] = arguments;
const text = document.querySelector(
    `text.czolowka[data-plik="${file}"][data-wiersz="${line}"]`);
if (!text) return null;
const r = text.getBoundingClientRect(), v = document.getElementById('rysunek').getBoundingClientRect();
const m = text.getScreenCTM();
return {size: Number(text.getAttribute('font-size')) * Math.hypot(m.a, m.b), inside: r.left >= v.left && r.right <= v.right &&
        r.top >= v.top && r.bottom <= v.bottom};
"""


def check_marks(driver):
    records = {name: [record(*s) for s in segments] for name, segments in MARKED.items()}
    work = run(PROGRAM, records)
    model = model_marks(work, records)
    if model != EXPECTED_MARKS:
        fail("the fixture is not what it says: the model marks %s" % sorted(model.items()))
    open_page(driver, work)
    found = page_marks(driver)
    if found != EXPECTED_MARKS:
        fail("the page marks %s, not %s" % (sorted(found.items()), sorted(EXPECTED_MARKS.items())))
    listed = items(driver)
    for name, count in [("a.txt", "4 czołówki do sprawdzenia"), ("b.txt", "2 czołówki do sprawdzenia")]:
        said = [e.text for e in listed[name].find_elements(By.CSS_SELECTOR, ".sprawdzic")]
        if said != [count]:
            fail("%s is listed with %s, not %s" % (name, said, count))
    total = driver.find_element(By.ID, "razem").text
    if "6 czołówek do sprawdzenia" not in total:
        fail("the run's summary: " + total)

    # Stepped through in the order of the files and their lines, round.
    order = sorted(EXPECTED_MARKS, key=lambda k: (file_names(driver).index(k[0]), k[1]))
    names = file_names(driver)
    for k, key in enumerate(order + order[:1]):
        driver.find_element(By.ID, "nastepna").click()
        check_step(driver, names, key, k % len(order) + 1, len(order))
    driver.find_element(By.ID, "poprzednia").click()
    check_step(driver, names, order[-1], len(order), len(order))
    shutil.rmtree(work)


def check_step(driver, names, key, k, of):
    where = "step %d to %s line %d" % (k, *key)
    if driver.find_element(By.ID, "ktora").text != "%d z %d" % (k, of):
        fail(where + ": says " + driver.find_element(By.ID, "ktora").text)
    details = driver.find_element(By.ID, "szczegoly")
    text = details.text if details.is_displayed() else ""
    marks = ", ".join(SAID[m] for m in [OVER_LABEL, OVER_SEGMENT, OVER_OWN] if m in EXPECTED_MARKS[key])
    if "Plik: %s" % key[0] not in text or "Wiersz %d " % key[1] not in text \
            or "Do sprawdzenia: " + marks not in text:
        fail("%s: the details say %r" % (where, text))
    shown = driver.execute_script(SHOWN, names.index(key[0]), key[1])
    if not shown or not shown["inside"] or shown["size"] < 16:
        fail("%s: the label is not shown readable in view: %s" % (where, shown))


def check_crowd(driver):
    """A crowd of segments, some along +X, in turn across each other: the
    page marks what the model of its own marks, across its grid's cells."""
    rng = random.Random(35)
    crowd = []
    for _ in range(400):
        X, Y = rng.uniform(0, 300), rng.uniform(0, 300)
        length = rng.uniform(0.5, 30)
        turn = rng.choice([0.0, math.pi, rng.uniform(0, 2 * math.pi)])
        crowd.append(record(X, Y, X + length * math.cos(turn), Y + length * math.sin(turn)))
    records = {"tlum.txt": crowd}
    work = run(PROGRAM, records)
    model = model_marks(work, records)
    open_page(driver, work)
    found = page_marks(driver)
    if found != model:
        differ = sorted(k for k in set(found) | set(model) if found.get(k) != model.get(k))
        fail("in a crowd the page and the model differ at %d labels, as %s" %
             (len(differ), [(k, found.get(k), model.get(k)) for k in differ[:5]]))
    print("the crowd: %d of %d labels marked" % (len(model), len(crowd)))
    shutil.rmtree(work)


# ---- One file at a time ----

def colour(css):
    """A colour as the browser gives it, as its red, green and blue."""
    numbers = css[css.find("(") + 1:css.rfind(")")].split(",")
    if len(numbers) == 4 and float(numbers[3]) != 1:
        return css
    return tuple(int(n) for n in numbers[:3]) if len(numbers) >= 3 else css


def opacity(driver, selector):
    return driver.execute_script("""
        return [...document.querySelectorAll(arguments[0])].map(e => {
          let o = 1;
          for (let n = e; n && n.nodeType === 1; n = n.parentNode) o *= Number(getComputedStyle(n).opacity);
          return o;
        });""", selector)


def check_one_file(driver):
    records = {name: [record(*s) for s in segments] for name, segments in MARKED.items()}
    records["pusty.txt"] = []
    records["katalog.txt"] = None
    work = run(PROGRAM, records, status=1)
    open_page(driver, work)
    names = file_names(driver)
    listed = items(driver)
    swatches = {name: colour(listed[name].find_element(By.CSS_SELECTOR, ".kolor")
                             .value_of_css_property("background-color"))
                for name in names}
    if len(set(swatches.values())) != len(names) or "" in swatches.values():
        fail("the files share colours: %s" % swatches)
    summary = plain(driver.find_element(By.ID, "razem").text)
    if not summary.startswith("4 pliki (1 niezamieniony), 11 czołówek"):
        fail("the run's summary: " + summary)
    b = names.index("b.txt")
    driver.find_elements(By.CSS_SELECTOR, "button.plik")[b].click()
    strokes = driver.execute_script("""
        return [...document.querySelectorAll('line.odcinek[data-plik="' + arguments[0] + '"]')]
            .map(e => getComputedStyle(e).stroke);""", b)
    strokes = [colour(c) for c in strokes]
    if len(strokes) != len(MARKED["b.txt"]) or set(strokes) != {swatches["b.txt"]}:
        fail("b.txt's segments are drawn in %s, its colour is %s" % (strokes, swatches["b.txt"]))
    # Zoomed out to a.txt too: drawn faded.
    driver.find_element(By.ID, "dalej").click()
    driver.find_element(By.ID, "dalej").click()
    others = []
    for _ in range(40):
        others = opacity(driver, 'line.odcinek[data-plik="%d"]' % names.index("a.txt"))
        if others:
            break
        time.sleep(0.05)
    own = opacity(driver, 'line.odcinek[data-plik="%d"]' % b)
    if min(own) < 1 or not others or max(others) > 0.5:
        fail("choosing b.txt: its segments at opacity %s, a.txt's at %s" % (own, others))
    # And on the canvas of all segments: b.txt's in its colour, a.txt's
    # not in its own.
    drawn = set(tuple(c) for c in driver.execute_script("""
        const c = document.getElementById('przeglad');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, seen = new Set();
        for (let i = 0; i < d.length; i += 4) if (d[i + 3]) seen.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
        return [...seen].map(v => [v >> 16, v >> 8 & 255, v & 255]);"""))
    if swatches["b.txt"] not in drawn or swatches["a.txt"] in drawn or len(drawn) < 2:
        fail("choosing b.txt, the canvas holds the colours %s" % sorted(drawn))
    for line in range(1, len(MARKED["b.txt"]) + 1):
        shown = driver.execute_script(SHOWN, b, line)
        if not shown or not shown["inside"]:
            fail("choosing b.txt: its line %d is not in view" % line)
    if not driver.find_element(By.CSS_SELECTOR, "button.plik.wybrany .nazwa").text == "b.txt":
        fail("choosing b.txt does not light its button")

    # A file with nothing drawn says so, with nothing else drawn.
    for name, said in [("pusty.txt", "pusty.txt: w tym pliku nie ma czołówek"),
                       ("katalog.txt", "katalog.txt: nie zamieniono: pliku nie da się otworzyć (to jest folder)")]:
        driver.find_elements(By.CSS_SELECTOR, "button.plik")[names.index(name)].click()
        note = driver.find_element(By.ID, "uwaga")
        if not note.is_displayed() or said not in note.text:
            fail("choosing %s, the page says %r" % (name, note.text if note.is_displayed() else ""))
        visible = driver.execute_script("""
            return [...document.querySelectorAll('#widok line, #widok text, #widok path')]
                .filter(e => getComputedStyle(e).visibility === 'visible').length;""")
        if visible:
            fail("choosing %s, %d shapes of other files are shown" % (name, visible))
    driver.find_element(By.ID, "dopasuj").click()
    if min(opacity(driver, "line.odcinek")) < 1:
        fail("after Dopasuj a file is still faded")
    shutil.rmtree(work)


# ---- The first view ----

def square(X, Y):
    return [record(X, Y, X, Y + 10), record(X, Y + 10, X + 10, Y + 10),
            record(X + 10, Y + 10, X + 10, Y), record(X + 10, Y, X, Y)]


def check_far_apart(driver):
    """Files 2 km apart, each 10 m across: the whole view shows their
    outlines and names, and says labels come on zooming in."""
    work = run(PROGRAM, {"tu.txt": square(5612000, 7498000), "tam.txt": square(5614000, 7498500)})
    open_page(driver, work)
    drawn = driver.execute_script("""return {
        outlines: document.querySelectorAll('rect.zarys').length,
        names: [...document.querySelectorAll('text.nazwa-pliku')].map(e => e.textContent).sort(),
        labels: document.querySelectorAll('text.czolowka').length};""")
    if drawn != {"outlines": 2, "names": ["tam.txt", "tu.txt"], "labels": 0}:
        fail("the first view of files far apart: %s" % drawn)
    note = driver.find_element(By.ID, "uwaga")
    if not note.is_displayed() or "czołówki pojawią się po przybliżeniu" not in note.text:
        fail("the first view of files far apart says nothing of zooming in")
    driver.find_elements(By.CSS_SELECTOR, "button.plik")[file_names(driver).index("tu.txt")].click()
    shown = driver.execute_script(SHOWN, file_names(driver).index("tu.txt"), 1)
    if not shown or not shown["inside"] or shown["size"] < 8:
        fail("choosing tu.txt does not show its labels: %s" % shown)
    shutil.rmtree(work)


def check_far_label(driver):
    """A line read as zeros among a building's: listed apart, out of the
    first view and of Dopasuj."""
    lines = square(5612000, 7498000)
    lines.insert(2, record(0, 0, 3, 4))
    work = run(PROGRAM, {"dom.txt": lines})
    open_page(driver, work)
    apart = [e.text for e in driver.find_elements(By.CSS_SELECTOR, ".daleko li")]
    X, Y = label_lines(work, "dom.txt")[2][:2]
    if apart != ["wiersz 3: czołówka daleko od pozostałych (X %s, Y %s)" % (X, Y)]:
        fail("the label far from the rest is listed as %s" % apart)
    for when in ["the first view", "Dopasuj"]:
        for line in [1, 2, 4, 5]:
            shown = driver.execute_script(SHOWN, 0, line)
            if not shown or not shown["inside"] or shown["size"] < 8:
                fail("%s does not show line %d readable: %s" % (when, line, shown))
        driver.find_element(By.ID, "blizej").click()
        driver.find_element(By.ID, "dopasuj").click()
    shutil.rmtree(work)


# ---- Unit, legend, pointer ----

def check_reading(driver):
    work = run(PROGRAM, {"dom.txt": square(5612000, 7498000)})
    open_page(driver, work)
    unit = plain(driver.find_element(By.ID, "dlugosc").text)
    if not unit.endswith(" m") or not unit[:-2].replace(" ", "").replace(",", "").isdigit():
        fail("the scale bar says " + unit)
    legend = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "#legenda dd")]
    for meaning in SAID.values():
        if not any(meaning in entry for entry in legend):
            fail("the legend does not say what '%s' looks like: %s" % (meaning, legend))
    # The pointer on line 1's insertion point reads its X and Y.
    X, Y = (float(v) for v in label_lines(work, "dom.txt")[0][:2])
    at = driver.execute_script("""
        const text = document.querySelector('text.czolowka[data-plik="0"][data-wiersz="1"]');
        const p = text.ownerSVGElement.createSVGPoint();
        p.x = text.x.baseVal[0].value; p.y = text.y.baseVal[0].value;
        const q = p.matrixTransform(text.getScreenCTM());
        const v = document.getElementById('rysunek').getBoundingClientRect();
        return [q.x - v.left - v.width / 2, q.y - v.top - v.height / 2, text.getScreenCTM().a];""")
    svg = driver.find_element(By.ID, "rysunek")
    ActionChains(driver).move_to_element_with_offset(svg, round(at[0]), round(at[1])).perform()
    said = driver.find_element(By.ID, "wskaznik").text.split()
    if len(said) != 4 or said[0] != "X" or said[2] != "Y" or \
            abs(float(said[1]) - X) > 1.5 / at[2] or abs(float(said[3]) - Y) > 1.5 / at[2]:
        fail("the pointer at X %s Y %s reads %s" % (X, Y, said))
    shutil.rmtree(work)


def check_words(driver):
    """What the page says where it leaves labels out, for numbers that
    take each form."""
    work = run(PROGRAM, {"dom.txt": square(0, 0)})
    open_page(driver, work)
    for shown, left, said in [
            (200000, 1, "Strona pokazuje pierwsze 200 000 czołówek; nie pokazano 1 kolejnej czołówki."),
            (1, 2, "Strona pokazuje pierwszą czołówkę; nie pokazano 2 kolejnych czołówek."),
            (864, 136, "Strona pokazuje pierwsze 864 czołówki; nie pokazano 136 kolejnych czołówek."),
            (22, 5, "Strona pokazuje pierwsze 22 czołówki; nie pokazano 5 kolejnych czołówek."),
            (12, 21, "Strona pokazuje pierwsze 12 czołówek; nie pokazano 21 kolejnych czołówek."),
            (112, 14, "Strona pokazuje pierwsze 112 czołówek; nie pokazano 14 kolejnych czołówek.")]:
        got = plain(driver.execute_script("return czolowki.leftOut(arguments[0], arguments[1])", shown, left))
        if got != said:
            fail("for %d shown and %d left the page says %r" % (shown, left, got))
    shutil.rmtree(work)


def main():
    driver = headless_chromium.start(logs=True)
    try:
        for check in [check_marks, check_crowd, check_one_file, check_far_apart,
                      check_far_label, check_reading, check_words]:
            check(driver)
            for entry in driver.get_log("browser"):
                fail("%s: the browser said %s" % (check.__name__, entry["message"]))
    finally:
        driver.quit()
    if failures:
        sys.exit(1)
    print("passed: the page as a run is checked with it")


main()
