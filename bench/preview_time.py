"""How long headless Chromium takes to show a preview page: from the start
of its loading to the end of the page's first drawing (the mark the page
sets), and to the first paint after it; the median of three loads.

    preview_time.py PAGE
"""
import os
import shutil
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

options = Options()
for a in ["--headless=new", "--disable-gpu", "--no-first-run",
          "--disable-background-networking", "--disable-component-update",
          "--disable-sync", "--window-size=1280,860",
          "--user-data-dir=" + tempfile.mkdtemp(prefix="czolowki-chromium.")]:
    options.add_argument(a)
if os.geteuid() == 0:  # Chromium won't start as root without it
    options.add_argument("--no-sandbox")
if shutil.which("chromium"):
    options.binary_location = shutil.which("chromium")
driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                          options=options)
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
