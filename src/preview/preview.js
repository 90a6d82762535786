
// The preview page of czolowki: reads the run's data from the page itself
// (the script element #dane, which no browser runs; preview.h says what it
// holds) and draws the run's segments and labels in the map's units, X up
// and Y to the right, as on a surveyor's map, with the run's files and the
// lines that gave no label beside the drawing. Every name and every text
// of the data goes into the page as text, never as markup.
(function () {
  'use strict';

  var SVG = 'http://www.w3.org/2000/svg';
  var RUN_DIGITS =
      '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/';
  // Labels drawn one by one while no more than this many are in view.
  var DETAIL_MOST = 3000;
  // A font's digits stand about this much of its size high.
  var DIGIT_HEIGHT = 0.716;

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
            labelCount: 0, skippedCount: 0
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
          rest = entry;
          var parts = [], at = 0;
          for (var p = 0; p < 8; ++p) {
            var blank = rest.indexOf(' ', at);
            parts.push(rest.slice(at, blank));
            at = blank + 1;
          }
          var X = afterShared(parts[0], lastX), Y = afterShared(parts[1], lastY);
          var ends = [
            afterShared(parts[4], X), afterShared(parts[5], Y),
            afterShared(parts[6], X), afterShared(parts[7], Y)
          ];
          line += 1;
          var label = {
            file: file, line: line, X: X, Y: Y, angle: parts[2],
            length: parts[3], ends: ends,
            text: recordText(rest.slice(at), ends, run.columns),
            x: Number(X), y: Number(Y), kat: Number(parts[2]),
            x1: Number(ends[0]), y1: Number(ends[1]),
            x2: Number(ends[2]), y2: Number(ends[3])
          };
          file.labels.push(label);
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
      run.labels = run.labels.concat(f.labels);
    });
    return run;
  }

  // ---- Words ----

  // `n` with the form of the noun that goes with it in Polish.
  function counted(n, one, few, many) {
    var tens = n % 100, units = n % 10;
    var form = n === 1 ? one
        : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many;
    return n.toLocaleString('pl-PL') + ' ' + form;
  }
  function labelsOf(n) { return counted(n, 'czołówka', 'czołówki', 'czołówek'); }
  function linesOf(n) {
    return counted(n, 'pominięty wiersz', 'pominięte wiersze',
                   'pominiętych wierszy');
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
      tens += c % 10 === 0 ? String(c / 10) : ' ';
      units += String(c % 10);
    }
    return tens + '\n' + units + '\n' + text;
  }

  // ---- The page ----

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

  var scale = 1, tx = 0, ty = 0;  // a world point w is at w * scale + t

  function boxOf(labels) {
    var box = null;
    labels.forEach(function (l) {
      [[l.x1, l.y1], [l.x2, l.y2], [l.x, l.y]].forEach(function (p) {
        var x = wx(p[1]), y = wy(p[0]);
        if (!box) box = {left: x, right: x, top: y, bottom: y};
        box.left = Math.min(box.left, x);
        box.right = Math.max(box.right, x);
        box.top = Math.min(box.top, y);
        box.bottom = Math.max(box.bottom, y);
      });
    });
    return box;
  }

  // The view that shows `labels` whole in `width` by `tall` pixels, with
  // room for their texts around them.
  function fitted(labels, width, tall) {
    var box = boxOf(labels);
    if (!box) box = {left: -10, right: 10, top: -10, bottom: 10};
    var room = height * 2;
    var w = Math.max(box.right - box.left + 2 * room, 1e-6);
    var h = Math.max(box.bottom - box.top + 2 * room, 1e-6);
    var s = Math.min(width / w, tall / h) * 0.92;
    return {
      scale: s, tx: width / 2 - s * (box.left + box.right) / 2,
      ty: tall / 2 - s * (box.top + box.bottom) / 2
    };
  }

  function fit(labels) {
    var v = fitted(labels, svg.clientWidth || 800, svg.clientHeight || 600);
    scale = v.scale;
    tx = v.tx;
    ty = v.ty;
    draw();
  }

  function zoomAt(factor, sx, sy) {
    tx = sx - (sx - tx) * factor;
    ty = sy - (sy - ty) * factor;
    scale *= factor;
    draw();
  }

  function shape(name, attributes, className) {
    var made = document.createElementNS(SVG, name);
    for (var a in attributes) made.setAttribute(a, attributes[a]);
    if (className) made.setAttribute('class', className);
    return made;
  }

  function number(v) { return String(Math.round(v * 1e6) / 1e6); }

  // The font size, in the map's units, of a label as high as its height,
  // at the scale `s` (at the height 0, readable all the same).
  function fontSize(s) {
    return height > 0 ? height / DIGIT_HEIGHT : 11 / s;
  }

  // The labels whose segment or insertion point lies in view.
  function inView() {
    var width = svg.clientWidth || 800, tall = svg.clientHeight || 600;
    var left = -tx / scale, right = (width - tx) / scale;
    var top = -ty / scale, bottom = (tall - ty) / scale;
    var margin = fontSize(scale) * 4;
    return run.labels.filter(function (l) {
      var xs = [wx(l.y1), wx(l.y2), wx(l.y)], ys = [wy(l.x1), wy(l.x2), wy(l.x)];
      return Math.max.apply(null, xs) >= left - margin &&
          Math.min.apply(null, xs) <= right + margin &&
          Math.max.apply(null, ys) >= top - margin &&
          Math.min.apply(null, ys) <= bottom + margin;
    });
  }

  function matrix(s, x, y) {
    return 'matrix(' + [s, 0, 0, s, x, y].map(number).join(' ') + ')';
  }

  // Draws into `into` each of `labels` with its segment, the segment's end
  // points and the label's insertion point, the texts `size` high.
  function detail(labels, into, size) {
    var ends = [], points = [];
    labels.forEach(function (l) {
      var which = {'data-plik': l.file.index, 'data-wiersz': l.line};
      var line = shape('line', {
        x1: number(wx(l.y1)), y1: number(wy(l.x1)),
        x2: number(wx(l.y2)), y2: number(wy(l.x2)),
        'vector-effect': 'non-scaling-stroke'
      }, 'odcinek');
      for (var a in which) line.setAttribute(a, which[a]);
      into.appendChild(line);
      ends.push('M' + line.getAttribute('x1') + ' ' + line.getAttribute('y1') + 'h0' +
                'M' + line.getAttribute('x2') + ' ' + line.getAttribute('y2') + 'h0');
      var x = number(wx(l.y)), y = number(wy(l.x));
      points.push('M' + x + ' ' + y + 'h0');
      // Centred on its insertion point, the baseline through it, turned
      // clockwise from +Y (to the right) by its angle.
      var text = shape('text', {
        x: x, y: y, 'font-size': number(size),
        transform: 'rotate(' + number(l.kat) + ' ' + x + ' ' + y + ')'
      }, 'czolowka');
      for (var b in which) text.setAttribute(b, which[b]);
      text.textContent = '-' + l.length + '-';
      into.appendChild(text);
    });
    into.insertBefore(shape('path', {d: ends.join(''), 'vector-effect': 'non-scaling-stroke'}, 'konce'), into.firstChild);
    into.appendChild(shape('path', {d: points.join(''), 'vector-effect': 'non-scaling-stroke'}, 'wstawienie'));
  }

  // Draws what is in view: every segment, its end points, each label and
  // its insertion point where few enough are in view, else the segments
  // alone, one path for all of them.
  function draw() {
    view.setAttribute('transform', matrix(scale, tx, ty));
    while (view.firstChild) view.removeChild(view.firstChild);
    var shown = inView();
    var note = document.getElementById('uwaga');
    var notes = [];
    if (run.labelsLeft > 0)
      notes.push('Strona pokazuje pierwsze ' + labelsOf(run.labels.length) +
                 '; kolejnych ' + run.labelsLeft.toLocaleString('pl-PL') +
                 ' nie pokazano.');
    if (shown.length > DETAIL_MOST) {
      notes.push('Przybliż, aby zobaczyć czołówki (w widoku ' +
                 labelsOf(shown.length) + ').');
      var d = [];
      shown.forEach(function (l) {
        d.push('M' + number(wx(l.y1)) + ' ' + number(wy(l.x1)) + 'L' +
               number(wx(l.y2)) + ' ' + number(wy(l.x2)));
      });
      view.appendChild(shape('path', {d: d.join(''), 'vector-effect': 'non-scaling-stroke'}, 'odcinki'));
    } else {
      detail(shown, view, fontSize(scale));
    }
    note.hidden = notes.length === 0;
    note.textContent = notes.join(' ');
    drawScale();
  }

  function drawScale() {
    var unit = Math.pow(10, Math.floor(Math.log10(120 / scale)));
    var step = [1, 2, 5, 10].filter(function (m) { return m * unit * scale <= 160; }).pop() || 1;
    var length = step * unit;
    document.getElementById('pasek').style.width = (length * scale) + 'px';
    var shownLength = Number(length.toPrecision(6)).toLocaleString('pl-PL', {maximumFractionDigits: 10});
    var label = document.getElementById('dlugosc');
    label.textContent = shownLength;
    label.title = 'w jednostkach współrzędnych';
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

  function marked(label, on) {
    var found = view.querySelectorAll('[data-plik="' + label.file.index + '"][data-wiersz="' + label.line + '"]');
    for (var i = 0; i < found.length; ++i)
      found[i].classList.toggle(found[i].tagName === 'text' ? 'wskazana' : 'wskazany', on);
  }

  var pointed = null;
  function point(label) {
    if (pointed) marked(pointed, false);
    pointed = label;
    var box = document.getElementById('szczegoly');
    box.hidden = !label;
    if (!label) return;
    marked(label, true);
    while (box.firstChild) box.removeChild(box.firstChild);
    box.appendChild(element('p', '', 'Plik: ' + label.file.name));
    box.appendChild(element('p', '', 'Wiersz ' + label.line + ' pliku pomiarów:'));
    box.appendChild(element('pre', 'tekst-wiersza',
                            label.text === null ? '(tekstu tego wiersza nie zapisano w podglądzie)' : withRuler(label.text)));
    box.appendChild(element('p', '', 'Wiersz pliku czołówek:'));
    // The label line as it stands in its file, without its line end.
    var b = run.between;
    box.appendChild(element('pre', 'wiersz-czolowki',
                            label.X + b[0] + label.Y + b[0] + run.height + b[0] +
                            label.angle + b[1] + label.length +
                            b[2].replace(/\r?\n$/, '')));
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
    if (moved) draw();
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
    fit(run.labels);
  });
  window.addEventListener('resize', draw);

  // ---- The list of files ----

  var buttons = [];
  function choose(file) {
    buttons.forEach(function (b, i) { b.classList.toggle('wybrany', file !== null && i === file.index); });
  }

  var list = document.getElementById('lista');
  var allSkipped = 0;
  run.files.forEach(function (file) {
    var item = element('li', file.result === 'z' ? '' : 'zle');
    item.setAttribute('data-plik', file.index);
    var button = element('button', 'plik');
    button.type = 'button';
    button.appendChild(element('span', 'nazwa', file.name));
    var summary = file.result === 'z'
        ? labelsOf(file.labelCount) + (file.skippedCount ? ', ' + linesOf(file.skippedCount) : '')
        : RESULTS[file.result] || 'nie zamieniono';
    button.appendChild(element('span', 'ile', summary));
    if (file.result !== 'z' && file.why) {
      button.appendChild(element('span', 'powod', 'powód: ' + reasonShown(file.why)));
    }
    button.addEventListener('click', function () {
      choose(file);
      fit(file.labels);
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
        if (l.text !== null) entry.appendChild(element('pre', '', l.text));
        checked.appendChild(entry);
      });
      item.appendChild(checked);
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
      counted(run.files.length, 'plik', 'pliki', 'plików') + ', ' + labelsOf(allLabels) +
      (allSkipped ? ', ' + linesOf(allSkipped) : '') +
      '; wysokość tekstu ' + run.height;

  // ---- The drawing as a picture of its own ----

  // The colours and lines of the drawing, as a picture holds them.
  var LOOKS = {
    odcinek: {stroke: '#1a1a1a', 'stroke-width': '1.4', fill: 'none'},
    konce: {stroke: '#1a1a1a', 'stroke-width': '5', 'stroke-linecap': 'round', fill: 'none'},
    wstawienie: {stroke: '#d00000', 'stroke-width': '5', 'stroke-linecap': 'round', fill: 'none'},
    czolowka: {fill: '#0b3f9a', 'text-anchor': 'middle',
               'font-family': 'Arial, Liberation Sans, DejaVu Sans, sans-serif'}
  };

  // The labels of the files named `names`, drawn whole, `width` by `tall`
  // pixels, as an SVG file of its own: the README's picture.
  function picture(names, width, tall) {
    var labels = run.labels.filter(function (l) { return names.indexOf(l.file.name) >= 0; });
    var v = fitted(labels, width, tall);
    var drawing = shape('svg', {width: width, height: tall, viewBox: '0 0 ' + width + ' ' + tall});
    drawing.appendChild(shape('rect', {width: '100%', height: '100%', fill: '#ffffff'}));
    var into = shape('g', {transform: matrix(v.scale, v.tx, v.ty)});
    drawing.appendChild(into);
    detail(labels, into, fontSize(v.scale));
    var all = into.querySelectorAll('*');
    for (var i = 0; i < all.length; ++i) {
      var looks = LOOKS[all[i].getAttribute('class')];
      for (var a in looks) all[i].setAttribute(a, looks[a]);
      ['class', 'data-plik', 'data-wiersz'].forEach(function (gone) { all[i].removeAttribute(gone); });
    }
    return new XMLSerializer().serializeToString(drawing).replace(/></g, '>\n<') + '\n';
  }
  window.czolowki = {picture: picture};

  fit(run.labels);
  // (When the first drawing was done, for the benchmark.)
  performance.mark('narysowano');
})();
