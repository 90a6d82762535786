
// The preview page of czolowki: reads the run's data from the page itself
// (the script element #dane, which no browser runs; preview.h says what it
// holds) and draws the run's segments and labels in the map's units, X up
// and Y to the right, as on a surveyor's map, with the run's files and the
// lines that gave no label beside the drawing. It finds the labels that a
// surveyor should look at before they go into the map (one over another,
// one across a segment) and steps through them. Every name and every text
// of the data goes into the page as text, never as markup.
(function () {
  'use strict';

  var SVG = 'http://www.w3.org/2000/svg';
  var RUN_DIGITS =
      '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/';
  // Labels drawn one by one while no more than this many are in view.
  var DETAIL_MOST = 2000;
  // A font's digits stand about this much of its size high.
  var DIGIT_HEIGHT = 0.716;
  // The model of a label's text on the map, the same on every machine: as
  // high as its height from its baseline up, each character 0.6 of it wide.
  var CHARACTER_WIDTH = 0.6;
  // Below this many pixels high, labels are not drawn one by one.
  var LEGIBLE_PIXELS = 2;
  // A label whose insertion point lies farther than this from every other
  // one (in the units of the coordinates) is listed apart.
  var FAR = 10000;
  // Where the run spans more than this many times its largest file, its
  // whole view shows each file as its outline.
  var SPREAD = 50;
  // The colours of the files, in turn: told apart with the commonest
  // colour blindness too (Okabe and Ito's, with Tol's muted ones after).
  var COLOURS = [
    '#0072b2', '#d55e00', '#009e73', '#cc79a7', '#e69f00', '#56b4e9',
    '#882255', '#117733', '#332288', '#999933', '#aa4499', '#44aa99'
  ];

  // ---- Reading the data ----

  // A name or a text without its backslash escapes.
  function unescaped(code) {
    var out = '';
    for (var i = 0; i < code.length; ) {
      var c = code.charAt(i);
      if (c !== '\\') {
        out += c;
        i += 1;
      } else if (code.charAt(i + 1) === 'x') {
        out += String.fromCharCode(parseInt(code.substr(i + 2, 2), 16));
        i += 4;
      } else if (code.charAt(i + 1) === 'l') {
        out += '<';
        i += 2;
      } else {
        out += code.charAt(i + 1);
        i += 2;
      }
    }
    return out;
  }

  // The record's text as read, from its code: `1 to `4 stand for the four
  // field texts, ~ and a digit for a run of blanks; ` and a letter alone for
  // the four fields alone, each at the end of its columns that the letter
  // says, in the columns `layout` gives. Null where the page had no room
  // for it.
  function recordText(code, fields, layout) {
    if (code === '\\-') return null;
    if (code.length === 2 && code.charAt(0) === '`' && code.charAt(1) >= 'a') {
      var left = code.charCodeAt(1) - 97;
      return fields.map(function (f, i) {
        return left & (1 << i) ? f.padEnd(layout.width) : f.padStart(layout.width);
      }).join(' '.repeat(layout.step - layout.width)).replace(/ +$/, '');
    }
    var out = '';
    for (var i = 0; i < code.length; ) {
      var c = code.charAt(i);
      if (c === '`') {
        out += fields[code.charCodeAt(i + 1) - 49];
        i += 2;
      } else if (c === '~') {
        out += ' '.repeat(RUN_DIGITS.indexOf(code.charAt(i + 1)));
        i += 2;
      } else if (c === '\\') {
        var end = code.charAt(i + 1) === 'x' ? i + 4 : i + 2;
        out += unescaped(code.slice(i, end));
        i = end;
      } else {
        out += c;
        i += 1;
      }
    }
    return out;
  }

  // A number written after what it shares with `before`.
  function afterShared(code, before) {
    return before.slice(0, code.charCodeAt(0) - 97) + code.slice(1);
  }

  // The text of a label's record, decoded when it is first asked for.
  function textOf(label) {
    if (label.text === undefined)
      label.text = recordText(label.code, label.ends, run.columns);
    return label.text;
  }

  // The run: its height, its files with their labels and skipped lines,
  // and what the page leaves out.
  function readRun(text) {
    var run = {
      height: '', files: [], labelsLeft: 0, linesLeft: 0, labels: [],
      between: [], columns: {width: 0, step: 0}
    };
    var file = null, lastX = '', lastY = '', line = 0;
    var entries = text.split('\n');
    for (var e = 0; e < entries.length; ++e) {
      var entry = entries[e];
      var rest = entry.slice(1);
      switch (entry.charAt(0)) {
        case 'H':
          run.height = rest;
          break;
        case 'L':
          run.between = rest.split(' ').map(unescaped);
          break;
        case 'C': {
          var layout = rest.split(' ');
          run.columns = {width: Number(layout[0]), step: Number(layout[1])};
          break;
        }
        case 'F':
          file = {
            index: run.files.length, name: unescaped(rest), labels: [],
            skipped: [], doubtful: [], unread: null, result: '',
            labelCount: 0, skippedCount: 0, marked: 0,
            colour: COLOURS[run.files.length % COLOURS.length]
          };
          run.files.push(file);
          lastX = lastY = '';
          line = 0;
          break;
        case 'N':
          line = Number(rest);
          break;
        case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g':
        case 'h': case 'i': case 'j': case 'k': case 'l': case 'm': case 'n':
        case 'o': case 'p': case 'q': case 'r': case 's': case 't': case 'u':
        case 'v': case 'w': case 'x': case 'y': case 'z': {
          var parts = [], at = 0;
          for (var p = 0; p < 8; ++p) {
            var blank = entry.indexOf(' ', at);
            parts.push(entry.slice(at, blank));
            at = blank + 1;
          }
          var X = afterShared(parts[0], lastX), Y = afterShared(parts[1], lastY);
          var ends = [
            afterShared(parts[4], X), afterShared(parts[5], Y),
            afterShared(parts[6], X), afterShared(parts[7], Y)
          ];
          line += 1;
          file.labels.push({
            file: file, line: line, X: X, Y: Y, angle: parts[2],
            length: parts[3], ends: ends, code: entry.slice(at),
            text: undefined, doubt: null, marks: 0, far: false,
            x: Number(X), y: Number(Y), kat: Number(parts[2]),
            x1: Number(ends[0]), y1: Number(ends[1]),
            x2: Number(ends[2]), y2: Number(ends[3])
          });
          lastX = X;
          lastY = Y;
          break;
        }
        case 'S': {
          var blankAt = rest.indexOf(' ');
          line = Number(rest.slice(2, blankAt));
          file.skipped.push({
            line: line, why: rest.charAt(0), field: Number(rest.charAt(1)),
            text: recordText(rest.slice(blankAt + 1), [], run.columns)
          });
          break;
        }
        case 'D': {
          var doubted = file.labels[file.labels.length - 1];
          doubted.doubt = {what: rest.charAt(0), field: Number(rest.charAt(1))};
          file.doubtful.push(doubted);
          break;
        }
        case 'U': {
          var unread = rest.split(' ').map(Number);
          file.unread = {empty: unread[0], first: unread[1], count: unread[2]};
          break;
        }
        case 'E': {
          var counts = rest.slice(1).split(' ');
          file.result = rest.charAt(0);
          file.labelCount = Number(counts[0]);
          file.skippedCount = Number(counts[1]);
          file.why = counts.slice(2).join(' ');
          break;
        }
        case 'P': {
          var left = rest.split(' ');
          run.labelsLeft = Number(left[0]);
          run.linesLeft = Number(left[1]);
          break;
        }
      }
    }
    // Only the labels of files converted stand in a label file.
    run.files.forEach(function (f) {
      if (f.result !== 'z') f.labels = [];
      for (var i = 0; i < f.labels.length; ++i) run.labels.push(f.labels[i]);
    });
    run.labels.forEach(function (l, i) { l.index = i; });
    return run;
  }

  // ---- Words ----

  // The form of the noun that goes with `n` in Polish.
  function form(n, one, few, many) {
    var tens = n % 100, units = n % 10;
    return n === 1 ? one
        : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
  }
  // `n` with the form of the noun that goes with it.
  function counted(n, one, few, many) {
    return n.toLocaleString('pl-PL') + ' ' + form(n, one, few, many);
  }
  function labelsOf(n) { return counted(n, 'czołówka', 'czołówki', 'czołówek'); }
  function linesOf(n) {
    return counted(n, 'pominięty wiersz', 'pominięte wiersze',
                   'pominiętych wierszy');
  }
  function markedOf(n) {
    return counted(n, 'czołówka do sprawdzenia', 'czołówki do sprawdzenia',
                   'czołówek do sprawdzenia');
  }
  // "the first n labels", as what the page shows.
  function firstOf(n) {
    return n === 1 ? 'pierwszą czołówkę'
                   : 'pierwsze ' + counted(n, 'czołówkę', 'czołówki', 'czołówek');
  }
  // What the page says where it holds `shown` labels of the run and
  // leaves out `left` more.
  function leftOut(shown, left) {
    return 'Strona pokazuje ' + firstOf(shown) + '; nie pokazano ' +
        counted(left, 'kolejnej czołówki', 'kolejnych czołówek', 'kolejnych czołówek') + '.';
  }
  var RESULTS = {
    o: 'nie zamieniono: pliku nie da się otworzyć',
    r: 'nie zamieniono: pliku nie dało się przeczytać do końca',
    w: 'nie zamieniono: pliku czołówek nie dało się zapisać',
    n: 'nie zamieniono: żaden wiersz nie dał czołówki'
  };
  // The reasons the run gives, as it writes them (without Polish letters),
  // and as the page shows them; one it does not know is shown as written.
  var REASONS = {
    'to jest folder': 'to jest folder',
    'to nie jest zwykly plik (potok, urzadzenie)': 'to nie jest zwykły plik (potok, urządzenie)',
    'brak uprawnien': 'brak uprawnień',
    'plik jest tylko do odczytu albo nie wolno go zmieniac':
        'plik jest tylko do odczytu albo nie wolno go zmieniać',
    'plik jest otwarty w innym programie': 'plik jest otwarty w innym programie',
    'dysk jest pelny': 'dysk jest pełny',
    'nazwa jest za dluga': 'nazwa jest za długa',
    'Windows nie przyjmuje takiej nazwy': 'Windows nie przyjmuje takiej nazwy',
    'nie ma go juz': 'nie ma go już',
    'blad odczytu dysku': 'błąd odczytu dysku',
    'blad systemu N': 'błąd systemu N',
    'to jest sam plik pomiarow': 'to jest sam plik pomiarów',
    'plik zaczyna sie jak UTF-16 (Unicode), a nim nie jest':
        'plik zaczyna się jak UTF-16 (Unicode), a nim nie jest',
    'plik zmienil sie podczas czytania': 'plik zmienił się podczas czytania',
    'zaden wiersz nie dal czolowki': 'żaden wiersz nie dał czołówki'
  };
  function reasonShown(why) {
    var number = /^(.*) (-?[0-9]+)$/.exec(why);
    if (number && REASONS[number[1] + ' N']) {
      return REASONS[number[1] + ' N'].replace(/N$/, number[2]);
    }
    return REASONS[why] || why;
  }
  // The columns of field f (from 1), from 1, as the run's messages name
  // them.
  function fieldColumns(f) {
    var first = (f - 1) * run.columns.step + 1;
    return first + '–' + (first + run.columns.width - 1);
  }
  // Why a line gave no label, and what to check in one that gave one.
  function whySkipped(s) {
    switch (s.why) {
      case 'i': return 'brakuje pola albo jest puste (niepełny wiersz)';
      case 'b': return 'liczby za duże na czołówkę';
      case 'n': return 'w kolumnach ' + fieldColumns(s.field) + ' nie ma liczby';
    }
    return '';
  }
  function whyDoubted(d) {
    var first = (d.field - 1) * run.columns.step + 1;
    var last = first + run.columns.width - 1;
    switch (d.what) {
      case 'n': return 'po liczbie w kolumnach ' + fieldColumns(d.field) + ' stoi jeszcze tekst';
      case 'z': return 'liczba z kolumn ' + fieldColumns(d.field) + ' ciągnie się w kolumnie ' + (last + 1);
      case 'p': return 'liczba z kolumn ' + fieldColumns(d.field) + ' zaczyna się w kolumnie ' + (first - 1);
    }
    return '';
  }
  // What a mark on a label says (a bit each).
  var OVER_LABEL = 1, OVER_SEGMENT = 2, OVER_OWN = 4;
  function marksSaid(marks) {
    var said = [];
    if (marks & OVER_LABEL) said.push('nachodzi na inną czołówkę');
    if (marks & OVER_SEGMENT) said.push('przecina inny odcinek');
    if (marks & OVER_OWN) said.push('leży na swoim odcinku');
    return said.join(', ');
  }

  function element(name, className, text) {
    var made = document.createElement(name);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // The record's text under a ruler of its record columns.
  function withRuler(text) {
    var tens = '', units = '';
    var columns = 3 * run.columns.step + run.columns.width;
    for (var c = 0; c < columns; ++c) {
      tens += c % 10 === 9 ? String((c + 1) / 10 % 10) : ' ';
      units += String((c + 1) % 10);
    }
    return tens + '\n' + units + '\n' + text;
  }

  // ---- The run, and where its labels stand ----

  var run = readRun(document.getElementById('dane').textContent);
  var svg = document.getElementById('rysunek');
  var view = document.getElementById('widok');
  var height = Math.abs(Number(run.height));

  // Map coordinates drawn about a point of the run, where the numbers are
  // small enough for the browser's drawing to be exact.
  var origin = run.labels.length ? {x: run.labels[0].x1, y: run.labels[0].y1}
                                 : {x: 0, y: 0};
  function wx(y) { return y - origin.y; }  // Y to the right
  function wy(x) { return origin.x - x; }  // X up

  // The box of each label's text as the map draws it, in the drawing's
  // units: its four corners, from the baseline's left end around, and the
  // box around them.
  function boxOf(l) {
    var px = wx(l.y), py = wy(l.x);
    var t = l.kat * Math.PI / 180;
    var ux = Math.cos(t), uy = Math.sin(t);  // along the text (turned clockwise)
    var vx = Math.sin(t), vy = -Math.cos(t);  // up from its baseline
    var half = (l.length.length + 2) * CHARACTER_WIDTH * height / 2;
    var c = [
      px - half * ux, py - half * uy, px + half * ux, py + half * uy,
      px + half * ux + height * vx, py + half * uy + height * vy,
      px - half * ux + height * vx, py - half * uy + height * vy
    ];
    return {
      c: c, ux: ux, uy: uy, vx: vx, vy: vy,
      left: Math.min(c[0], c[2], c[4], c[6]), right: Math.max(c[0], c[2], c[4], c[6]),
      top: Math.min(c[1], c[3], c[5], c[7]), bottom: Math.max(c[1], c[3], c[5], c[7])
    };
  }

  // The extent of points on one axis `a` (ax, ay), as [least, most].
  function extent(points, n, ax, ay) {
    var lo = Infinity, hi = -Infinity;
    for (var i = 0; i < n; i += 2) {
      var d = points[i] * ax + points[i + 1] * ay;
      if (d < lo) lo = d;
      if (d > hi) hi = d;
    }
    return [lo, hi];
  }
  // Whether two convex shapes, each its points (x, y, x, y ...), overlap:
  // no axis of either one's edges separates them (touching does not
  // count).
  function apart(a, b, axes) {
    for (var i = 0; i < axes.length; i += 2) {
      var p = extent(a, a.length, axes[i], axes[i + 1]);
      var q = extent(b, b.length, axes[i], axes[i + 1]);
      var slack = 1e-9 * (Math.abs(p[0]) + Math.abs(p[1]) + 1);
      if (p[1] <= q[0] + slack || q[1] <= p[0] + slack) return true;
    }
    return false;
  }
  function boxesOverlap(a, b) {
    return !apart(a.c, b.c, [a.ux, a.uy, a.vx, a.vy, b.ux, b.uy, b.vx, b.vy]);
  }
  function boxCrosses(box, s) {
    var nx = s[1] - s[3], ny = s[2] - s[0];  // the segment's normal
    return !apart(box.c, s, [box.ux, box.uy, box.vx, box.vy, nx, ny]);
  }
  function segmentOf(l) { return [wx(l.y1), wy(l.x1), wx(l.y2), wy(l.x2)]; }

  // A grid of square cells over the drawing, each holding the labels whose
  // box or segment reaches into it: what is in view, or near a label, is
  // found in the cells around it rather than among all labels.
  var grid = {size: 1, cells: new Map()};
  function cellKey(i, j) { return i * 4194304 + j; }
  function addToCells(l, left, top, right, bottom) {
    var s = grid.size;
    var i0 = Math.floor(left / s), i1 = Math.floor(right / s);
    var j0 = Math.floor(top / s), j1 = Math.floor(bottom / s);
    for (var i = i0; i <= i1; ++i) {
      for (var j = j0; j <= j1; ++j) {
        var key = cellKey(i, j), cell = grid.cells.get(key);
        if (!cell) grid.cells.set(key, cell = []);
        if (cell[cell.length - 1] !== l.index) cell.push(l.index);
      }
    }
  }
  // Puts the label into the cells its box covers, and those its segment
  // passes, a cell's length at a time (a segment thousands of cells long,
  // far longer than a street, only into the cells where it starts and
  // ends).
  function addLabel(l) {
    var b = l.box;
    addToCells(l, b.left, b.top, b.right, b.bottom);
    var s = l.segment, dx = s[2] - s[0], dy = s[3] - s[1];
    var steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / grid.size));
    if (steps > 4096) {
      addToCells(l, s[0], s[1], s[0], s[1]);
      addToCells(l, s[2], s[3], s[2], s[3]);
      return;
    }
    for (var k = 0; k < steps; ++k) {
      var ax = s[0] + dx * k / steps, ay = s[1] + dy * k / steps;
      var bx = s[0] + dx * (k + 1) / steps, by = s[1] + dy * (k + 1) / steps;
      addToCells(l, Math.min(ax, bx), Math.min(ay, by), Math.max(ax, bx), Math.max(ay, by));
    }
  }

  function buildGrid() {
    var largest = 0;
    run.labels.forEach(function (l) {
      l.box = boxOf(l);
      l.segment = segmentOf(l);
      largest = Math.max(largest, l.box.right - l.box.left, l.box.bottom - l.box.top);
    });
    grid.size = Math.max(largest, height, 1e-3) * 1.5;
    run.labels.forEach(addLabel);
  }

  // Whether a box's extent meets the extent from (left, top) to (right,
  // bottom), or a segment's.
  function meets(b, left, top, right, bottom) {
    return b.left <= right && left <= b.right && b.top <= bottom && top <= b.bottom;
  }
  function meetsSegment(b, s) {
    return meets(b, Math.min(s[0], s[2]), Math.min(s[1], s[3]),
                Math.max(s[0], s[2]), Math.max(s[1], s[3]));
  }

  // Marks each label whose box overlaps another label's box, or crosses a
  // segment other than its own, and each one that lies across its own
  // segment; counts them for each file.
  function findMarks() {
    if (height === 0) return;  // labels that take no room
    var labels = run.labels;
    var seen = new Int32Array(labels.length).fill(-1);
    grid.cells.forEach(function (cell) {
      for (var a = 0; a < cell.length; ++a) {
        var i = cell[a], li = labels[i];
        for (var b = a + 1; b < cell.length; ++b) {
          var j = cell[b], lj = labels[j];
          // (A pair just tested in the cell before is not tested again.)
          var low = Math.min(i, j), high = Math.max(i, j);
          if (seen[high] === low) continue;
          seen[high] = low;
          var bi = li.box, bj = lj.box;
          if (!(li.marks & OVER_LABEL && lj.marks & OVER_LABEL) &&
              meets(bi, bj.left, bj.top, bj.right, bj.bottom) && boxesOverlap(bi, bj)) {
            li.marks |= OVER_LABEL;
            lj.marks |= OVER_LABEL;
          }
          if (!(li.marks & OVER_SEGMENT) && meetsSegment(bi, lj.segment) &&
              boxCrosses(bi, lj.segment))
            li.marks |= OVER_SEGMENT;
          if (!(lj.marks & OVER_SEGMENT) && meetsSegment(bj, li.segment) &&
              boxCrosses(bj, li.segment))
            lj.marks |= OVER_SEGMENT;
        }
      }
    });
    labels.forEach(function (l) {
      if (boxCrosses(l.box, l.segment)) l.marks |= OVER_OWN;
      if (l.marks) l.file.marked += 1;
    });
  }

  // Labels whose insertion point lies farther than FAR from every other
  // one: listed apart, left out of the first view.
  function findFar() {
    var cells = new Map(), labels = run.labels;
    labels.forEach(function (l) {
      var key = cellKey(Math.floor(wx(l.y) / FAR), Math.floor(wy(l.x) / FAR));
      var cell = cells.get(key);
      if (!cell) cells.set(key, cell = []);
      cell.push(l);
    });
    labels.forEach(function (l) {
      var px = wx(l.y), py = wy(l.x);
      var i = Math.floor(px / FAR), j = Math.floor(py / FAR);
      for (var di = -1; di <= 1; ++di) {
        for (var dj = -1; dj <= 1; ++dj) {
          var cell = cells.get(cellKey(i + di, j + dj)) || [];
          for (var k = 0; k < cell.length; ++k) {
            var o = cell[k];
            if (o !== l && Math.hypot(wx(o.y) - px, wy(o.x) - py) <= FAR) return;
          }
        }
      }
      l.far = true;
    });
  }

  buildGrid();
  findMarks();
  if (run.labels.length > 1) findFar();
  var near = run.labels.filter(function (l) { return !l.far; });
  var marked = run.labels.filter(function (l) { return l.marks !== 0; });

  // The box around labels' segments and insertion points, in the drawing's
  // units; null where there are none.
  function extentOf(labels) {
    var box = null;
    labels.forEach(function (l) {
      var s = l.segment;
      [s[0], s[1], s[2], s[3], wx(l.y), wy(l.x)].forEach(function (v, k) {
        if (!box) box = {left: v, right: v, top: Infinity, bottom: -Infinity};
        if (k % 2 === 0) {
          box.left = Math.min(box.left, v);
          box.right = Math.max(box.right, v);
        } else {
          box.top = Math.min(box.top, v);
          box.bottom = Math.max(box.bottom, v);
        }
      });
    });
    return box;
  }
  run.files.forEach(function (f) {
    f.extent = extentOf(f.labels.filter(function (l) { return !l.far; }));
  });
  // Whether the whole view shows the files as their outlines: the run
  // spans far more than its largest file.
  var outlined = (function () {
    var all = extentOf(near), largest = 0;
    run.files.forEach(function (f) {
      if (f.extent)
        largest = Math.max(largest, f.extent.right - f.extent.left, f.extent.bottom - f.extent.top);
    });
    return all !== null && Math.max(all.right - all.left, all.bottom - all.top) >
        SPREAD * Math.max(largest, height);
  })();

  // ---- The view ----

  var scale = 1, tx = 0, ty = 0;  // a drawing's point w is at w * scale + t
  var chosen = null;  // the file chosen in the list

  // The room the view has for the drawing: the map less the buttons above
  // and the scale bar and the pointer's coordinates below.
  function room() {
    var width = svg.clientWidth || 800, tall = svg.clientHeight || 600;
    var place = svg.getBoundingClientRect();
    var buttons = document.getElementById('przyciski').getBoundingClientRect();
    var below = Math.min(document.getElementById('podzialka').getBoundingClientRect().top,
                         document.getElementById('wskaznik').getBoundingClientRect().top);
    var top = Math.min(tall / 3, Math.max(buttons.bottom - place.top, 0) + 8);
    var bottom = Math.min(tall / 3, Math.max(place.bottom - below, 0) + 8);
    return {left: 16, top: top, width: Math.max(width - 32, 1),
            tall: Math.max(tall - top - bottom, 1)};
  }

  // The view that shows `box` (in the drawing's units) whole in the room
  // `r`, with room for the labels' texts and the files' names around it.
  function fittedTo(box, r) {
    if (!box) box = {left: -10, right: 10, top: -10, bottom: 10};
    var margin = height * 2, pad = 24;
    var w = Math.max(box.right - box.left + 2 * margin, 1e-6);
    var h = Math.max(box.bottom - box.top + 2 * margin, 1e-6);
    var s = Math.min(Math.max(r.width - 2 * pad, 1) / w, Math.max(r.tall - 2 * pad, 1) / h);
    return {
      scale: s, tx: r.left + r.width / 2 - s * (box.left + box.right) / 2,
      ty: r.top + r.tall / 2 - s * (box.top + box.bottom) / 2
    };
  }

  function show(v) {
    scale = v.scale;
    tx = v.tx;
    ty = v.ty;
    draw();
  }
  function fit(labels) { show(fittedTo(extentOf(labels), room())); }

  function zoomAt(factor, sx, sy) {
    tx = sx - (sx - tx) * factor;
    ty = sy - (sy - ty) * factor;
    scale *= factor;
    redraw();
  }

  function shape(name, attributes, className) {
    var made = document.createElementNS(SVG, name);
    for (var a in attributes) made.setAttribute(a, attributes[a]);
    if (className) made.setAttribute('class', className);
    return made;
  }

  function number(v) { return String(Math.round(v * 1e6) / 1e6); }

  // The font size, in the drawing's units, of a label as high as its
  // height, at the scale `s` (at the height 0, readable all the same).
  function fontSize(s) {
    return height > 0 ? height / DIGIT_HEIGHT : 11 / s;
  }

  // The labels in view, found in the grid's cells, or null where more
  // than `most` are.
  function inView(most) {
    var width = svg.clientWidth || 800, tall = svg.clientHeight || 600;
    var left = -tx / scale, right = (width - tx) / scale;
    var top = -ty / scale, bottom = (tall - ty) / scale;
    var s = grid.size;
    var i0 = Math.floor(left / s), i1 = Math.floor(right / s);
    var j0 = Math.floor(top / s), j1 = Math.floor(bottom / s);
    var found = [], seen = new Set();
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4 * grid.cells.size) {
      // (More cells in view than the run has: look at the run's own.)
      grid.cells.forEach(function (cell, key) {
        var i = Math.floor(key / 4194304 + 0.5), j = key - i * 4194304;
        if (i < i0 || i > i1 || j < j0 || j > j1) return;
        for (var k = 0; k < cell.length; ++k) seen.add(cell[k]);
      });
    } else {
      for (var i = i0; i <= i1; ++i) {
        for (var j = j0; j <= j1; ++j) {
          var cell = grid.cells.get(cellKey(i, j));
          if (!cell) continue;
          for (var k = 0; k < cell.length; ++k) {
            seen.add(cell[k]);
            if (seen.size > most) return null;
          }
        }
      }
    }
    if (seen.size > most) return null;
    seen.forEach(function (i) { found.push(run.labels[i]); });
    return found;
  }

  function matrix(s, x, y) {
    return 'matrix(' + [s, 0, 0, s, x, y].map(number).join(' ') + ')';
  }

  // The outline of a label's box, as a path.
  function boxPath(b) {
    var c = b.c;
    return 'M' + number(c[0]) + ' ' + number(c[1]) + 'L' + number(c[2]) + ' ' +
        number(c[3]) + 'L' + number(c[4]) + ' ' + number(c[5]) + 'L' +
        number(c[6]) + ' ' + number(c[7]) + 'Z';
  }

  // Draws into `into` each of `labels` with its segment in its file's
  // colour, the segment's end points and the label's insertion point, the
  // texts `size` high, and around each marked label its box.
  function detail(labels, into, size) {
    var ends = [], points = [];
    labels.forEach(function (l) {
      var which = {'data-plik': l.file.index, 'data-wiersz': l.line};
      var s = l.segment;
      var line = shape('line', {
        x1: number(s[0]), y1: number(s[1]), x2: number(s[2]), y2: number(s[3]),
        'vector-effect': 'non-scaling-stroke', stroke: l.file.colour
      }, 'odcinek' + fade(l.file));
      for (var a in which) line.setAttribute(a, which[a]);
      into.appendChild(line);
      ends.push('M' + line.getAttribute('x1') + ' ' + line.getAttribute('y1') + 'h0' +
                'M' + line.getAttribute('x2') + ' ' + line.getAttribute('y2') + 'h0');
      var x = number(wx(l.y)), y = number(wy(l.x));
      points.push('M' + x + ' ' + y + 'h0');
      if (l.marks) {
        var mark = shape('path', {d: boxPath(l.box), 'vector-effect': 'non-scaling-stroke'},
                         'znacznik' + (l.marks & OVER_LABEL ? ' nachodzi' : '') +
                         (l.marks & OVER_SEGMENT ? ' przecina' : '') +
                         (l.marks & OVER_OWN ? ' na-swoim' : '') + fade(l.file));
        for (var m in which) mark.setAttribute(m, which[m]);
        into.appendChild(mark);
      }
      // Centred on its insertion point, the baseline through it, turned
      // clockwise from +Y (to the right) by its angle.
      var text = shape('text', {
        x: x, y: y, 'font-size': number(size),
        transform: 'rotate(' + number(l.kat) + ' ' + x + ' ' + y + ')'
      }, 'czolowka' + fade(l.file));
      for (var b in which) text.setAttribute(b, which[b]);
      text.textContent = '-' + l.length + '-';
      into.appendChild(text);
    });
    into.insertBefore(shape('path', {d: ends.join(''), 'vector-effect': 'non-scaling-stroke'}, 'konce'), into.firstChild);
    into.appendChild(shape('path', {d: points.join(''), 'vector-effect': 'non-scaling-stroke'}, 'wstawienie'));
  }

  // ' przygaszony' for what belongs to a file other than the chosen one.
  function fade(file) {
    return chosen !== null && file !== chosen ? ' przygaszony' : '';
  }

  // The overview: each file's segments as one path in its colour, made
  // once; and where the files lie far apart, each one's outline and name.
  var overview = shape('g', {}, 'przeglad');
  run.files.forEach(function (f) {
    if (!f.labels.length) return;
    var d = [];
    f.labels.forEach(function (l) {
      if (l.far) return;
      var s = l.segment;
      d.push('M' + number(s[0]) + ' ' + number(s[1]) + 'L' + number(s[2]) + ' ' + number(s[3]));
    });
    f.path = shape('path', {d: d.join(''), 'vector-effect': 'non-scaling-stroke',
                            stroke: f.colour, 'data-plik': f.index}, 'odcinki');
    overview.appendChild(f.path);
  });
  var outlines = shape('g', {}, 'zarysy');

  // Draws the files' outlines, each with its name above it (names that
  // would stand on one another stacked up), at the present scale.
  function drawOutlines() {
    while (outlines.firstChild) outlines.removeChild(outlines.firstChild);
    var placed = [];  // the names' boxes on the screen
    run.files.forEach(function (f) {
      var e = f.extent;
      if (!e) return;
      var pad = 6 / scale;
      outlines.appendChild(shape('rect', {
        x: number(e.left - pad), y: number(e.top - pad),
        width: number(e.right - e.left + 2 * pad), height: number(e.bottom - e.top + 2 * pad),
        stroke: f.colour, 'vector-effect': 'non-scaling-stroke', 'data-plik': f.index
      }, 'zarys' + fade(f)));
      var left = (e.left - pad) * scale + tx, width = 8 * f.name.length;
      var baseline = (e.top - pad) * scale + ty - 4;
      for (var k = 0; k < placed.length; ++k) {
        var o = placed[k];
        if (left < o.left + o.width && o.left < left + width &&
            baseline > o.baseline - 16 && o.baseline > baseline - 16) {
          baseline = o.baseline - 16;
          k = -1;  // and look again
        }
      }
      placed.push({left: left, width: width, baseline: baseline});
      var name = shape('text', {
        x: number((left - tx) / scale), y: number((baseline - ty) / scale),
        'font-size': number(13 / scale), fill: f.colour, 'data-plik': f.index
      }, 'nazwa-pliku' + fade(f));
      name.textContent = f.name;
      outlines.appendChild(name);
    });
  }

  var drawn = shape('g', {}, 'szczegol');
  view.appendChild(overview);
  view.appendChild(drawn);
  view.appendChild(outlines);

  // Draws what is in view: where few enough labels are there, and they
  // would be legible, each label with its segment and points; otherwise
  // the files' segments (and where they lie far apart, their outlines).
  function draw() {
    view.setAttribute('transform', matrix(scale, tx, ty));
    while (drawn.firstChild) drawn.removeChild(drawn.firstChild);
    var legible = height === 0 || height * scale >= LEGIBLE_PIXELS;
    var shown = legible ? inView(DETAIL_MOST) : null;
    var notes = [];
    if (run.labelsLeft > 0) notes.push(leftOut(run.labels.length, run.labelsLeft));
    if (shown) {
      overview.setAttribute('visibility', 'hidden');
      detail(shown, drawn, fontSize(scale));
    } else {
      overview.removeAttribute('visibility');
      run.files.forEach(function (f) {
        if (f.path) f.path.setAttribute('class', 'odcinki' + fade(f));
      });
      notes.push(outlined ? 'Pliki leżą daleko od siebie: czołówki pojawią się po przybliżeniu.'
                          : 'Przybliż, aby zobaczyć czołówki.');
    }
    if (outlined && !shown) {
      drawOutlines();
    } else {
      while (outlines.firstChild) outlines.removeChild(outlines.firstChild);
    }
    // A file with nothing drawn says so, and shows no other file's.
    var empty = chosen !== null && !chosen.labels.length;
    if (empty) notes.push(emptySaid(chosen));
    if (empty) {
      view.setAttribute('visibility', 'hidden');
    } else {
      view.removeAttribute('visibility');
    }
    var note = document.getElementById('uwaga');
    note.hidden = notes.length === 0;
    note.textContent = notes.join(' ');
    drawScale();
  }

  // Moves the drawing as it is (a change of its transform alone, which
  // costs nothing however much is drawn), and draws what is in view anew
  // once the view has settled.
  var pending = 0;
  function redraw() {
    view.setAttribute('transform', matrix(scale, tx, ty));
    drawScale();
    if (pending) clearTimeout(pending);
    pending = setTimeout(function () {
      pending = 0;
      draw();
    }, 80);
  }

  function drawScale() {
    var unit = Math.pow(10, Math.floor(Math.log10(120 / scale)));
    var step = [1, 2, 5, 10].filter(function (m) { return m * unit * scale <= 160; }).pop() || 1;
    var length = step * unit;
    document.getElementById('pasek').style.width = (length * scale) + 'px';
    var shownLength = Number(length.toPrecision(6)).toLocaleString('pl-PL', {maximumFractionDigits: 10});
    var label = document.getElementById('dlugosc');
    label.textContent = shownLength + ' m';
    label.title = 'w jednostkach współrzędnych (w zwykłych układach: metry)';
  }

  // What a file that has nothing drawn says, in place of its labels.
  function emptySaid(file) {
    if (file.result !== 'z') {
      return file.name + ': ' + (RESULTS[file.result] || 'nie zamieniono') +
          (file.why ? ' (' + reasonShown(file.why) + ')' : '');
    }
    if (file.labelCount > 0)
      return file.name + ': poza stroną: ' + firstOf(run.labels.length);
    return file.name + ': w tym pliku nie ma czołówek';
  }

  // ---- What a label is, where it is pointed at ----

  function labelOf(target) {
    var file = target.getAttribute && target.getAttribute('data-plik');
    if (file === null || file === undefined) return null;
    var line = Number(target.getAttribute('data-wiersz'));
    var labels = run.files[Number(file)].labels;
    for (var i = 0; i < labels.length; ++i)
      if (labels[i].line === line) return labels[i];
    return null;
  }

  function lit(label, on) {
    var found = view.querySelectorAll('[data-plik="' + label.file.index + '"][data-wiersz="' + label.line + '"]');
    for (var i = 0; i < found.length; ++i)
      found[i].classList.toggle(found[i].tagName === 'text' ? 'wskazana' : 'wskazany', on);
  }

  var pointed = null;
  function point(label) {
    if (pointed) lit(pointed, false);
    pointed = label;
    var box = document.getElementById('szczegoly');
    box.hidden = !label;
    if (!label) return;
    lit(label, true);
    while (box.firstChild) box.removeChild(box.firstChild);
    box.appendChild(element('p', '', 'Plik: ' + label.file.name));
    box.appendChild(element('p', '', 'Wiersz ' + label.line + ' pliku pomiarów:'));
    var text = textOf(label);
    box.appendChild(element('pre', 'tekst-wiersza',
                            text === null ? '(tekstu tego wiersza nie zapisano w podglądzie)' : withRuler(text)));
    box.appendChild(element('p', '', 'Wiersz pliku czołówek:'));
    // The label line as it stands in its file, without its line end.
    var b = run.between;
    box.appendChild(element('pre', 'wiersz-czolowki',
                            label.X + b[0] + label.Y + b[0] + run.height + b[0] +
                            label.angle + b[1] + label.length +
                            b[2].replace(/\r?\n$/, '')));
    if (label.marks) box.appendChild(element('p', 'do-sprawdzenia', 'Do sprawdzenia: ' + marksSaid(label.marks)));
    if (label.doubt) box.appendChild(element('p', 'do-sprawdzenia', 'Wiersz do sprawdzenia: ' + whyDoubted(label.doubt)));
    if (label.far) box.appendChild(element('p', 'do-sprawdzenia', 'Daleko od pozostałych czołówek'));
  }

  // Where the pointer is, in the coordinates of the map: X up, Y to the
  // right, as a surveyor reads them.
  function pointerAt(event) {
    var place = svg.getBoundingClientRect();
    var Y = (event.clientX - place.left - tx) / scale + origin.y;
    var X = origin.x - (event.clientY - place.top - ty) / scale;
    var digits = Math.max(0, Math.min(3, Math.ceil(Math.log10(scale))));
    document.getElementById('wskaznik').textContent =
        'X ' + X.toFixed(digits) + '   Y ' + Y.toFixed(digits);
  }

  svg.addEventListener('pointerover', function (event) {
    var label = labelOf(event.target);
    if (label) point(label);
  });

  // ---- Moving the view ----

  var dragged = null;
  svg.addEventListener('pointerdown', function (event) {
    var label = labelOf(event.target);
    if (label) point(label);  // touched
    dragged = {x: event.clientX, y: event.clientY, tx: tx, ty: ty, moved: false};
    svg.setPointerCapture(event.pointerId);
    svg.classList.add('ciagniety');
  });
  svg.addEventListener('pointermove', function (event) {
    pointerAt(event);
    if (!dragged) return;
    var dx = event.clientX - dragged.x, dy = event.clientY - dragged.y;
    if (Math.abs(dx) + Math.abs(dy) > 2) dragged.moved = true;
    if (!dragged.moved) return;
    tx = dragged.tx + dx;
    ty = dragged.ty + dy;
    view.setAttribute('transform', matrix(scale, tx, ty));
  });
  function dropped() {
    if (!dragged) return;
    var moved = dragged.moved;
    dragged = null;
    svg.classList.remove('ciagniety');
    if (moved) redraw();
  }
  svg.addEventListener('pointerup', dropped);
  svg.addEventListener('pointercancel', dropped);
  svg.addEventListener('wheel', function (event) {
    event.preventDefault();
    var place = svg.getBoundingClientRect();
    zoomAt(Math.exp(-event.deltaY * 0.0015), event.clientX - place.left, event.clientY - place.top);
  }, {passive: false});
  function middle(factor) {
    zoomAt(factor, (svg.clientWidth || 800) / 2, (svg.clientHeight || 600) / 2);
  }
  document.getElementById('blizej').addEventListener('click', function () { middle(1.5); });
  document.getElementById('dalej').addEventListener('click', function () { middle(1 / 1.5); });
  document.getElementById('dopasuj').addEventListener('click', function () {
    choose(null);
    fit(near);
  });
  window.addEventListener('resize', draw);

  // ---- The labels to check, one after another ----

  var step = -1;
  // Shows marked label k (in the order of the files), zoomed in so that
  // it reads well, with its details.
  function stepTo(k) {
    if (!marked.length) return;
    step = (k + marked.length) % marked.length;
    var l = marked[step];
    choose(null);
    var r = room();
    var s = Math.max(scale, 40 / Math.max(height, 1e-3));
    var px = wx(l.y), py = wy(l.x);
    show({scale: s, tx: r.left + r.width / 2 - s * px, ty: r.top + r.tall / 2 - s * py});
    point(l);
    document.getElementById('ktora').textContent =
        (step + 1).toLocaleString('pl-PL') + ' z ' + marked.length.toLocaleString('pl-PL');
  }
  document.getElementById('nastepna').addEventListener('click', function () { stepTo(step + 1); });
  document.getElementById('poprzednia').addEventListener('click', function () { stepTo(step - 1); });
  document.getElementById('ktora').textContent =
      marked.length ? markedOf(marked.length) : 'brak czołówek do sprawdzenia';
  document.getElementById('nastepna').disabled = !marked.length;
  document.getElementById('poprzednia').disabled = !marked.length;

  // ---- The list of files ----

  var buttons = [];
  function choose(file) {
    chosen = file;
    buttons.forEach(function (b, i) { b.classList.toggle('wybrany', file !== null && i === file.index); });
  }

  var list = document.getElementById('lista');
  var allSkipped = 0, notConverted = 0;
  run.files.forEach(function (file) {
    var item = element('li', file.result === 'z' ? '' : 'zle');
    item.setAttribute('data-plik', file.index);
    var button = element('button', 'plik');
    button.type = 'button';
    var swatch = element('span', 'kolor');
    swatch.style.background = file.colour;
    button.appendChild(swatch);
    button.appendChild(element('span', 'nazwa', file.name));
    var summary = file.result === 'z'
        ? labelsOf(file.labelCount) + (file.skippedCount ? ', ' + linesOf(file.skippedCount) : '')
        : RESULTS[file.result] || 'nie zamieniono';
    button.appendChild(element('span', 'ile', summary));
    if (file.marked) button.appendChild(element('span', 'sprawdzic', markedOf(file.marked)));
    var textless = file.labels.filter(function (l) { return l.code === '\\-'; }).length;
    if (textless) {
      button.appendChild(element('span', 'bez-tekstu',
          'tekstu wiersza nie zapisano przy ' + labelsOf(textless).replace(/czołówk[a-z]*$/, '') +
          form(textless, 'czołówce', 'czołówkach', 'czołówkach')));
    }
    if (file.result !== 'z' && file.why) {
      button.appendChild(element('span', 'powod', 'powód: ' + reasonShown(file.why)));
    }
    if (file.result !== 'z') ++notConverted;
    button.addEventListener('click', function () {
      choose(file);
      var own = file.labels.filter(function (l) { return !l.far; });
      if (own.length) {
        fit(own);
      } else {
        draw();  // nothing of its own to show: what it says, the rest faded
      }
    });
    buttons.push(button);
    item.appendChild(button);
    if (file.skipped.length) {
      var lines = element('ul', 'pominiete');
      file.skipped.forEach(function (s) {
        var entry = element('li', '', 'wiersz ' + s.line + ': ' + whySkipped(s));
        entry.setAttribute('data-wiersz', s.line);
        if (s.text !== null) entry.appendChild(element('pre', '', s.text));
        lines.appendChild(entry);
      });
      item.appendChild(lines);
    }
    if (file.doubtful.length) {
      var checked = element('ul', 'do-sprawdzenia');
      file.doubtful.forEach(function (l) {
        var entry = element('li', '', 'wiersz ' + l.line + ' do sprawdzenia: ' + whyDoubted(l.doubt));
        entry.setAttribute('data-wiersz', l.line);
        var text = textOf(l);
        if (text !== null) entry.appendChild(element('pre', '', text));
        checked.appendChild(entry);
      });
      item.appendChild(checked);
    }
    var far = file.labels.filter(function (l) { return l.far; });
    if (far.length) {
      var apartList = element('ul', 'daleko');
      far.forEach(function (l) {
        var entry = element('li', '', 'wiersz ' + l.line + ': czołówka daleko od pozostałych (X ' +
                            l.X + ', Y ' + l.Y + ')');
        entry.setAttribute('data-wiersz', l.line);
        entry.addEventListener('click', function () {
          choose(null);
          var r = room(), s = Math.max(scale, 20 / Math.max(height, 1e-3));
          show({scale: s, tx: r.left + r.width / 2 - s * wx(l.y), ty: r.top + r.tall / 2 - s * wy(l.x)});
          point(l);
        });
        apartList.appendChild(entry);
      });
      item.appendChild(apartList);
    }
    if (file.unread) {
      item.appendChild(element('p', 'niewczytane',
          'po pustym wierszu ' + file.unread.empty + ' pominięto ' +
          counted(file.unread.count, 'wiersz', 'wiersze', 'wierszy') +
          ' od wiersza ' + file.unread.first));
    }
    allSkipped += file.skippedCount;
    list.appendChild(item);
  });
  var allLabels = run.files.reduce(function (n, f) { return n + (f.result === 'z' ? f.labelCount : 0); }, 0);
  document.getElementById('razem').textContent =
      counted(run.files.length, 'plik', 'pliki', 'plików') +
      (notConverted ? ' (' + counted(notConverted, 'niezamieniony', 'niezamienione', 'niezamienionych') + ')' : '') +
      ', ' + labelsOf(allLabels) +
      (allSkipped ? ', ' + linesOf(allSkipped) : '') +
      (marked.length ? ', ' + markedOf(marked.length) : '') +
      '; wysokość tekstu ' + run.height;

  // ---- The drawing as a picture of its own ----

  // The colours and lines of the drawing, as a picture holds them: those
  // of each class of a shape, in turn.
  var LOOKS = {
    odcinek: {'stroke-width': '1.4', fill: 'none'},
    konce: {stroke: '#1a1a1a', 'stroke-width': '5', 'stroke-linecap': 'round', fill: 'none'},
    wstawienie: {stroke: '#d00000', 'stroke-width': '5', 'stroke-linecap': 'round', fill: 'none'},
    znacznik: {stroke: '#c00000', 'stroke-width': '1.5', fill: 'none'},
    'na-swoim': {stroke: '#6b6b6b', 'stroke-dasharray': '1.5 3'},
    przecina: {stroke: '#c00000', 'stroke-dasharray': '5 3'},
    nachodzi: {fill: '#d00000', 'fill-opacity': '0.12', 'stroke-dasharray': 'none'},
    czolowka: {fill: '#0b3f9a', 'text-anchor': 'middle',
               'font-family': 'Arial, Liberation Sans, DejaVu Sans, sans-serif'}
  };
  var LOOKS_ORDER = ['odcinek', 'konce', 'wstawienie', 'znacznik', 'na-swoim', 'przecina',
                     'nachodzi', 'czolowka'];

  // The labels of the files named `names`, drawn whole, `width` by `tall`
  // pixels, as an SVG file of its own: the README's picture.
  function picture(names, width, tall) {
    var labels = run.labels.filter(function (l) { return names.indexOf(l.file.name) >= 0; });
    var v = fittedTo(extentOf(labels), {left: 0, top: 0, width: width, tall: tall});
    var drawing = shape('svg', {width: width, height: tall, viewBox: '0 0 ' + width + ' ' + tall});
    drawing.appendChild(shape('rect', {width: '100%', height: '100%', fill: '#ffffff'}));
    var into = shape('g', {transform: matrix(v.scale, v.tx, v.ty)});
    drawing.appendChild(into);
    var was = chosen;
    chosen = null;
    detail(labels, into, fontSize(v.scale));
    chosen = was;
    var all = into.querySelectorAll('*');
    for (var i = 0; i < all.length; ++i) {
      var classes = (all[i].getAttribute('class') || '').split(' ');
      LOOKS_ORDER.forEach(function (c) {
        if (classes.indexOf(c) < 0) return;
        for (var a in LOOKS[c]) all[i].setAttribute(a, LOOKS[c][a]);
      });
      ['class', 'data-plik', 'data-wiersz'].forEach(function (gone) { all[i].removeAttribute(gone); });
    }
    return new XMLSerializer().serializeToString(drawing).replace(/></g, '>\n<') + '\n';
  }
  window.czolowki = {picture: picture, leftOut: leftOut};

  document.getElementById('wskaznik').textContent = 'X –   Y –';
  drawScale();
  fit(near);
  // (When the first drawing was done, for the benchmark.)
  performance.mark('narysowano');
})();
