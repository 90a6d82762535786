"""Debian's headless Chromium through its chromedriver, as the preview
page's tests and its benchmark drive it: a profile of its own, which goes
when the browser is quit, nothing fetched in the background, and no
sandbox where it runs as root, which Chromium refuses otherwise."""
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


def start(window="1280,860", logs=False):
    """A new Chromium with a window of `window` pixels (None: its own
    size); with `logs`, it keeps the page's network and console log."""
    options = Options()
    profile = tempfile.mkdtemp(prefix="czolowki-chromium.")
    arguments = ["--headless=new", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile]
    if window:
        arguments.append("--window-size=" + window)
    for a in arguments:
        options.add_argument(a)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if logs:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL",
                                                     "browser": "ALL"})
    chromium = shutil.which("chromium")
    if chromium:
        options.binary_location = chromium
    try:
        driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                                  options=options)
    except Exception:
        shutil.rmtree(profile, ignore_errors=True)
        raise
    quit_browser = driver.quit

    def quit_and_forget():
        try:
            quit_browser()
        finally:
            shutil.rmtree(profile, ignore_errors=True)
    driver.quit = quit_and_forget
    return driver
