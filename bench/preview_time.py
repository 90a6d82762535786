"""How long headless Chromium takes to show a preview page: from the start
of its loading to the end of the page's first drawing (the mark the page
sets), and to the first paint after it; the median of three loads.

    preview_time.py PAGE
"""
import os
import sys

# (The tests' way of starting Chromium.)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
import headless_chromium  # noqa: E402

driver = headless_chromium.start()
drawn, painted = [], []
try:
    for _ in range(3):
        driver.get("file://" + os.path.abspath(sys.argv[1]))
        times = driver.execute_async_script("""
            const done = arguments[0];
            const mark = performance.getEntriesByName('narysowano')[0].startTime;
            requestAnimationFrame(() => setTimeout(() => done([mark, performance.now()]), 0));
        """)
        drawn.append(times[0])
        painted.append(times[1])
finally:
    driver.quit()
print("%.0f ms to the first drawing, %.0f ms to its paint" %
      (sorted(drawn)[1], sorted(painted)[1]))
