"""How headless Chromium fares with a preview page: the time from the start
of its loading to the end of its first drawing (the mark the page sets), to
the frame after it and to its marks found; the script's heap once drawn,
with the typed arrays' memory beside it; and what a wheel step
and a drag cost at the whole view and zoomed in: the main thread's work
for each, until the view has settled and been drawn anew (of which the
script's), and the longest frame seen meanwhile. Medians of several
tries; the window is 1366x768 unless WINDOW gives another.

    preview_time.py PAGE [WINDOW]
"""
import os
import sys
import time

# (The tests' way of starting Chromium.)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
import headless_chromium  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin  # noqa: E402

PAGE = "file://" + os.path.abspath(sys.argv[1])
WINDOW = sys.argv[2] if len(sys.argv) > 2 else "1366,768"

# Records the time of every frame from now on.
WATCH_FRAMES = """
window.benchFrames = [];
(function frame(t) { window.benchFrames.push(t); requestAnimationFrame(frame); })(performance.now());
"""
# The longest time between two frames since the last call.
LONGEST_FRAME = """
const f = window.benchFrames, longest = f.slice(1).reduce((m, t, i) => Math.max(m, t - f[i]), 0);
window.benchFrames = [f[f.length - 1]];
return longest;
"""


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def metrics(driver):
    got = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in got}


def settled(driver):
    """Waits until the page has drawn its view anew and painted it."""
    time.sleep(0.25)
    driver.execute_async_script(
        "const done = arguments[0];"
        "requestAnimationFrame(() => requestAnimationFrame(() => done()));")


def cost(driver, act):
    """The main thread's and the script's work for `act`, in ms, until the
    view has settled, and the longest frame meanwhile."""
    settled(driver)
    driver.execute_script(LONGEST_FRAME)
    before = metrics(driver)
    act()
    settled(driver)
    after = metrics(driver)
    longest = driver.execute_script(LONGEST_FRAME)
    # (The waiting's own scripts are a fraction of a millisecond.)
    return (1000 * (after["TaskDuration"] - before["TaskDuration"]),
            1000 * (after["ScriptDuration"] - before["ScriptDuration"]), longest)


def load(driver):
    """Loads the page: when its first drawing was done, when it was
    painted and when its marks were found, in ms from navigation."""
    driver.get(PAGE)
    return driver.execute_async_script("""
        const done = arguments[0];
        const mark = name => performance.getEntriesByName(name)[0];
        const drawn = mark('narysowano').startTime;
        // (An earlier page sets the first mark alone: -1 for the others.)
        const since = performance.now();
        (function marked() {
          const shown = mark('pokazano'), found = mark('zaznaczono');
          if ((shown && found) || performance.now() - since > 5000)
            done([drawn, shown ? shown.startTime : -1, found ? found.startTime : -1]);
          else setTimeout(marked, 10);
        })();
    """)


def main():
    driver = headless_chromium.start(window=WINDOW)
    driver.set_script_timeout(300)  # (a page of 200 000 labels on a busy host)
    try:
        driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})
        loads = [load(driver) for _ in range(3)]
        print("first drawing done %.0f ms after navigation, its frame at %.0f ms, "
              "the marks found at %.0f ms" % tuple(median(l[k] for l in loads) for k in range(3)))
        driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
        heap = driver.execute_cdp_cmd("Runtime.getHeapUsage", {})
        print("script heap once drawn: %.1f MB, with its arrays' %.1f MB %.1f MB" %
              (heap["usedSize"] / 1e6, heap["backingStorageSize"] / 1e6,
               (heap["usedSize"] + heap["backingStorageSize"]) / 1e6))
        driver.execute_script(WATCH_FRAMES)
        svg = driver.find_element("id", "rysunek")

        def wheel(dy):
            return lambda: ActionChains(driver).scroll_from_origin(
                ScrollOrigin.from_element(svg), 0, dy).perform()

        def drag():
            ActionChains(driver).move_to_element_with_offset(svg, 0, 0).click_and_hold() \
                .move_by_offset(40, 25).move_by_offset(40, 25).move_by_offset(40, 25) \
                .release().perform()

        def zoom_in():
            for _ in range(6):
                driver.find_element("id", "blizej").click()
            settled(driver)

        for where, ready in [("the whole view", lambda: driver.find_element("id", "dopasuj").click()),
                             ("zoomed in 11x", zoom_in)]:
            for what, act in [("a wheel step in", wheel(-100)), ("a wheel step out", wheel(100)),
                              ("a drag", drag)]:
                tries = []
                for _ in range(5):
                    driver.find_element("id", "dopasuj").click()
                    ready()
                    tries.append(cost(driver, act))
                print("%s at %s: %.0f ms of the main thread (script %.0f ms), "
                      "longest frame %.0f ms" % (what, where, median(t[0] for t in tries),
                                                  median(t[1] for t in tries),
                                                  median(t[2] for t in tries)))
    finally:
        driver.quit()


main()
