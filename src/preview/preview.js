// The preview page of czolowki: draws the run's segments and labels in the
// map's units, X up and Y to the right, as on a surveyor's map, with the
// run's files and the lines that gave no label beside the drawing; marks
// the labels to check and steps through them. Every name and every text of
// the data goes into the page as text, never as markup.
//
// The segments are pixels on a canvas; the labels in view, where few
// enough are and they are legible, are drawn one by one in SVG over it.
// While the view is moved, the drawing as it is moves along (a change of
// its transform alone, which the browser makes without drawing anything);
// once the view has settled it is drawn anew.

// Labels drawn one by one while no more than this many are in view.
var DETAIL_MOST = 2000;
// A font's digits stand about this much of its size high.
var DIGIT_HEIGHT = 0.716;
// Below this many pixels high, labels are not drawn one by one.
var LEGIBLE_PIXELS = 2;
// Where the run spans more than this many times its largest file, its
// whole view shows each file as its outline.
var SPREAD = 50;
// How long the view stays still before it is drawn anew, in ms.
var SETTLE = 80;
// The colours of the files, in turn: told apart with the commonest colour
// blindness too (Okabe and Ito's, with Tol's muted ones after).
var COLOURS = [
  '#0072b2', '#d55e00', '#009e73', '#cc79a7', '#e69f00', '#56b4e9',
  '#882255', '#117733', '#332288', '#999933', '#aa4499', '#44aa99'
];
// How much of its colour a file not chosen keeps.
var FADED = 0.15;
var SVG = 'http://www.w3.org/2000/svg';

function element(name, className, text) {
  var made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}
function shape(name, attributes, className) {
  var made = document.createElementNS(SVG, name);
  for (var a in attributes) made.setAttribute(a, attributes[a]);
  if (className) made.setAttribute('class', className);
  return made;
}
function number(v) { return String(Math.round(v * 1e6) / 1e6); }
function matrix(s, x, y) {
  return 'matrix(' + [s, 0, 0, s, x, y].map(number).join(' ') + ')';
}

// ---- The run, and what is to be checked in it ----

var run = readRun(document.getElementById('dane').textContent);
var L = run.labels;
var height = Math.abs(Number(run.height));
var origin = run.origin;
run.files.forEach(function (f) { f.colour = COLOURS[f.index % COLOURS.length]; });
placeBoxes(L, height);
var cells = boxTable(L, height);
var far = findFar(L);
// The marks of a large run are found once it is first drawn.
var marks = new Uint8Array(L.count), marked = [];
var fileMarked = run.files.map(function () { return 0; });
function markAll() {
  marks = findMarks(L, cells, height);
  marked = [];
  for (var i = 0; i < L.count; ++i) {
    if (marks[i]) {
      marked.push(i);
      fileMarked[L.file[i]] += 1;
    }
  }
  // (When the marks were found, for the benchmark.)
  performance.mark('zaznaczono');
}
if (L.count <= 20000) markAll();

// The extent of labels first to end - 1 (segments and insertion points)
// but those far from the rest, in the drawing's units; null where there
// are none.
function extentOf(first, end) {
  var box = null;
  for (var i = first; i < end; ++i) {
    if (far[i]) continue;
    if (!box) box = {left: Infinity, right: -Infinity, top: Infinity, bottom: -Infinity};
    box.left = Math.min(box.left, L.s0x[i], L.s1x[i], L.px[i]);
    box.right = Math.max(box.right, L.s0x[i], L.s1x[i], L.px[i]);
    box.top = Math.min(box.top, L.s0y[i], L.s1y[i], L.py[i]);
    box.bottom = Math.max(box.bottom, L.s0y[i], L.s1y[i], L.py[i]);
  }
  return box;
}
run.files.forEach(function (f) { f.extent = extentOf(f.first, f.end); });
var whole = extentOf(0, L.count);
// Whether the whole view shows the files as their outlines: the run spans
// far more than its largest file.
var outlined = (function () {
  var largest = 0;
  run.files.forEach(function (f) {
    var e = f.extent;
    if (e) largest = Math.max(largest, e.right - e.left, e.bottom - e.top);
  });
  return whole !== null &&
      Math.max(whole.right - whole.left, whole.bottom - whole.top) > SPREAD * Math.max(largest, height);
})();

// ---- The view ----

var surface = document.getElementById('powierzchnia');
var layers = document.getElementById('warstwy');
var canvas = document.getElementById('przeglad');
var svg = document.getElementById('rysunek');
var view = document.getElementById('widok');
var scale = 1, tx = 0, ty = 0;  // a drawing's point w is at w * scale + t
var drawnAt = {scale: 1, tx: 0, ty: 0};  // the view the layers show
var chosen = null;  // the file chosen in the list
var image = null;  // the canvas's pixels, drawn into again
var seen = new Int32Array(L.count), stamp = 0;

// The room the view has for the drawing: the map less the buttons above
// and the scale bar and the pointer's coordinates below.
function room() {
  var width = surface.clientWidth || 800, tall = surface.clientHeight || 600;
  var place = surface.getBoundingClientRect();
  var buttons = document.getElementById('przyciski').getBoundingClientRect();
  var below = Math.min(document.getElementById('podzialka').getBoundingClientRect().top,
                       document.getElementById('wskaznik').getBoundingClientRect().top);
  var top = Math.min(tall / 3, Math.max(buttons.bottom - place.top, 0) + 8);
  var bottom = Math.min(tall / 3, Math.max(place.bottom - below, 0) + 8);
  return {left: 16, top: top, width: Math.max(width - 32, 1), tall: Math.max(tall - top - bottom, 1)};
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
function fit(box) { show(fittedTo(box, room())); }
// Shows the point (x, y) of the drawing in the middle of the room, at
// least `least` times larger than now.
function showAt(x, y, least) {
  var r = room(), s = Math.max(scale, least);
  show({scale: s, tx: r.left + r.width / 2 - s * x, ty: r.top + r.tall / 2 - s * y});
}

// The font size, in the drawing's units, of a label as high as its height
// (at the height 0, readable all the same).
function fontSize(s) { return height > 0 ? height / DIGIT_HEIGHT : 11 / s; }

// ' przygaszony' for what belongs to a file other than the chosen one.
function fade(file) { return chosen !== null && file !== chosen ? ' przygaszony' : ''; }

// The outline of a label's box, as a path.
function boxPath(i) {
  var c = boxCorners(L, i, height).map(number);
  return 'M' + c[0] + ' ' + c[1] + 'L' + c[2] + ' ' + c[3] + 'L' + c[4] + ' ' + c[5] +
      'L' + c[6] + ' ' + c[7] + 'Z';
}

// Draws into `into` each of the labels `shown` with its segment in its
// file's colour, the segment's end points and the label's insertion point,
// the texts `size` high, and around each marked label its box.
function detail(shown, into, size) {
  var ends = [], points = [];
  shown.forEach(function (i) {
    var file = run.files[L.file[i]];
    var which = {'data-plik': file.index, 'data-wiersz': L.line[i]};
    var x1 = number(L.s0x[i]), y1 = number(L.s0y[i]), x2 = number(L.s1x[i]), y2 = number(L.s1y[i]);
    var line = shape('line', {
      x1: x1, y1: y1, x2: x2, y2: y2, 'vector-effect': 'non-scaling-stroke', stroke: file.colour
    }, 'odcinek' + fade(file));
    for (var a in which) line.setAttribute(a, which[a]);
    into.appendChild(line);
    ends.push('M' + x1 + ' ' + y1 + 'h0M' + x2 + ' ' + y2 + 'h0');
    var x = number(L.px[i]), y = number(L.py[i]);
    points.push('M' + x + ' ' + y + 'h0');
    if (marks[i]) {
      var mark = shape('path', {d: boxPath(i), 'vector-effect': 'non-scaling-stroke'},
                       'znacznik' + (marks[i] & OVER_LABEL ? ' nachodzi' : '') +
                       (marks[i] & OVER_SEGMENT ? ' przecina' : '') +
                       (marks[i] & OVER_OWN ? ' na-swoim' : '') + fade(file));
      for (var m in which) mark.setAttribute(m, which[m]);
      into.appendChild(mark);
    }
    // Centred on its insertion point, the baseline through it, turned
    // clockwise from +Y (to the right) by its angle.
    var text = shape('text', {
      x: x, y: y, 'font-size': number(size),
      transform: 'rotate(' + number(L.angle[i]) + ' ' + x + ' ' + y + ')'
    }, 'czolowka' + fade(file));
    for (var b in which) text.setAttribute(b, which[b]);
    text.textContent = '-' + lengthText(run, i) + '-';
    into.appendChild(text);
  });
  into.insertBefore(shape('path', {d: ends.join(''), 'vector-effect': 'non-scaling-stroke'}, 'konce'),
                    into.firstChild);
  into.appendChild(shape('path', {d: points.join(''), 'vector-effect': 'non-scaling-stroke'}, 'wstawienie'));
}

var drawn = shape('g', {}, 'szczegol');
var outlines = shape('g', {}, 'zarysy');
view.appendChild(drawn);
view.appendChild(outlines);

// Draws the files' outlines, each with its name above it (names that would
// stand on one another stacked up), at the present scale.
function drawOutlines() {
  var placed = [];  // the names' places on the screen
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

// The canvas's colour of each file: faded for those not chosen.
function fileColours() {
  var colours = new Uint32Array(Math.max(run.files.length, 1));
  run.files.forEach(function (f) {
    colours[f.index] = pixelOf(f.colour, chosen === null || chosen === f ? 1 : FADED);
  });
  return colours;
}

// Draws the view anew: the segments on the canvas; where few enough labels
// are in view and they would be legible, each label with its segment and
// points; where the files lie far apart, at the whole view, their
// outlines.
function draw() {
  if (pending) clearTimeout(pending);
  pending = 0;
  drawnAt = {scale: scale, tx: tx, ty: ty};
  layers.style.transform = '';
  view.setAttribute('transform', matrix(scale, tx, ty));
  while (drawn.firstChild) drawn.removeChild(drawn.firstChild);
  while (outlines.firstChild) outlines.removeChild(outlines.firstChild);
  var width = surface.clientWidth || 800, tall = surface.clientHeight || 600;
  var ratio = window.devicePixelRatio || 1;
  if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(tall * ratio)) {
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(tall * ratio);
  }
  image = drawSegments(canvas, image, L, scale, tx, ty, ratio, fileColours(),
                       chosen ? chosen.first : 0, chosen ? chosen.end : 0);
  var legible = height === 0 || height * scale >= LEGIBLE_PIXELS;
  var shown = legible ? labelsIn(cells, -tx / scale, -ty / scale, (width - tx) / scale,
                                 (tall - ty) / scale, DETAIL_MOST, seen, ++stamp) : null;
  var notes = [];
  if (run.labelsLeft > 0) notes.push(leftOut(L.count, run.labelsLeft));
  if (shown) {
    detail(shown, drawn, fontSize(scale));
  } else if (L.count) {
    notes.push(outlined ? 'Pliki leżą daleko od siebie: czołówki pojawią się po przybliżeniu.'
                        : 'Przybliż, aby zobaczyć czołówki.');
    if (outlined) drawOutlines();
  }
  // A file with nothing drawn says so, and shows no other file's.
  var empty = chosen !== null && chosen.first === chosen.end;
  if (empty) notes.push(emptySaid(chosen));
  layers.style.visibility = empty ? 'hidden' : '';
  var note = document.getElementById('uwaga');
  note.hidden = notes.length === 0;
  note.textContent = notes.join(' ');
  drawScale();
}

// Moves the drawing as it is to the present view (a transform of the
// layers alone), and draws the view anew once it has settled.
var pending = 0;
function moved() {
  var f = scale / drawnAt.scale;
  layers.style.transform = 'matrix(' + [f, 0, 0, f, tx - f * drawnAt.tx, ty - f * drawnAt.ty].join(',') + ')';
  drawScale();
  if (pending) clearTimeout(pending);
  pending = setTimeout(draw, SETTLE);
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
  if (file.labelCount > 0) return file.name + ': poza stroną: ' + firstOf(L.count);
  return file.name + ': w tym pliku nie ma czołówek';
}

// ---- What a label is, where it is pointed at ----

// The label an element of the drawing stands for, or -1.
function labelOf(target) {
  var file = target.getAttribute && target.getAttribute('data-plik');
  if (file === null || file === undefined || !target.hasAttribute('data-wiersz')) return -1;
  var f = run.files[Number(file)], line = Number(target.getAttribute('data-wiersz'));
  var low = f.first, high = f.end;  // lines grow through a file
  while (low < high) {
    var mid = (low + high) >> 1;
    if (L.line[mid] < line) low = mid + 1; else high = mid;
  }
  return low < f.end && L.line[low] === line ? low : -1;
}

function lit(i, on) {
  var found = view.querySelectorAll('[data-plik="' + L.file[i] + '"][data-wiersz="' + L.line[i] + '"]');
  for (var k = 0; k < found.length; ++k)
    found[k].classList.toggle(found[k].tagName === 'text' ? 'wskazana' : 'wskazany', on);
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

var pointed = -1;
function point(i) {
  if (pointed >= 0) lit(pointed, false);
  pointed = i;
  var box = document.getElementById('szczegoly');
  box.hidden = i < 0;
  if (i < 0) return;
  lit(i, true);
  while (box.firstChild) box.removeChild(box.firstChild);
  var t = labelTexts(run, i);
  box.appendChild(element('p', '', 'Plik: ' + run.files[L.file[i]].name));
  box.appendChild(element('p', '', 'Wiersz ' + L.line[i] + ' pliku pomiarów:'));
  var text = recordText(t.code, t.ends, run.columns);
  box.appendChild(element('pre', 'tekst-wiersza',
                          text === null ? '(tekstu tego wiersza nie zapisano w podglądzie)' : withRuler(text)));
  box.appendChild(element('p', '', 'Wiersz pliku czołówek:'));
  // The label line as it stands in its file, without its line end.
  var b = run.between;
  box.appendChild(element('pre', 'wiersz-czolowki',
                          t.X + b[0] + t.Y + b[0] + run.height + b[0] + t.angle + b[1] + t.length +
                          b[2].replace(/\r?\n$/, '')));
  if (marks[i]) box.appendChild(element('p', 'do-sprawdzenia', 'Do sprawdzenia: ' + marksSaid(marks[i])));
  var doubt = L.doubts.get(i);
  if (doubt) box.appendChild(element('p', 'do-sprawdzenia', 'Wiersz do sprawdzenia: ' + whyDoubted(doubt, run.columns)));
  if (far[i]) box.appendChild(element('p', 'do-sprawdzenia', 'Daleko od pozostałych czołówek'));
}

// Where the pointer is, in the coordinates of the map: X up, Y to the
// right, as a surveyor reads them.
function pointerAt(event) {
  var place = surface.getBoundingClientRect();
  var Y = (event.clientX - place.left - tx) / scale + origin.y;
  var X = origin.x - (event.clientY - place.top - ty) / scale;
  var digits = Math.max(0, Math.min(3, Math.ceil(Math.log10(scale))));
  document.getElementById('wskaznik').textContent = 'X ' + X.toFixed(digits) + '   Y ' + Y.toFixed(digits);
}

surface.addEventListener('pointerover', function (event) {
  var i = labelOf(event.target);
  if (i >= 0) point(i);
});

// ---- Moving the view ----

var dragged = null;
surface.addEventListener('pointerdown', function (event) {
  var i = labelOf(event.target);
  if (i >= 0) point(i);  // touched
  dragged = {x: event.clientX, y: event.clientY, tx: tx, ty: ty, moved: false};
  surface.setPointerCapture(event.pointerId);
  surface.classList.add('ciagniety');
});
surface.addEventListener('pointermove', function (event) {
  pointerAt(event);
  if (!dragged) return;
  var dx = event.clientX - dragged.x, dy = event.clientY - dragged.y;
  if (Math.abs(dx) + Math.abs(dy) > 2) dragged.moved = true;
  if (!dragged.moved) return;
  tx = dragged.tx + dx;
  ty = dragged.ty + dy;
  moved();
});
function dropped() {
  if (!dragged) return;
  dragged = null;
  surface.classList.remove('ciagniety');
}
surface.addEventListener('pointerup', dropped);
surface.addEventListener('pointercancel', dropped);
function zoomAt(factor, sx, sy) {
  tx = sx - (sx - tx) * factor;
  ty = sy - (sy - ty) * factor;
  scale *= factor;
}
surface.addEventListener('wheel', function (event) {
  event.preventDefault();
  var place = surface.getBoundingClientRect();
  zoomAt(Math.exp(-event.deltaY * 0.0015), event.clientX - place.left, event.clientY - place.top);
  moved();
}, {passive: false});
function middle(factor) {
  zoomAt(factor, (surface.clientWidth || 800) / 2, (surface.clientHeight || 600) / 2);
  draw();
}
document.getElementById('blizej').addEventListener('click', function () { middle(1.5); });
document.getElementById('dalej').addEventListener('click', function () { middle(1 / 1.5); });
document.getElementById('dopasuj').addEventListener('click', function () {
  choose(null);
  fit(whole);
});
window.addEventListener('resize', draw);

// ---- The labels to check, one after another ----

var step = -1;
// Shows marked label k (in the order of the files), zoomed in so that it
// reads well, with its details.
function stepTo(k) {
  if (!marked.length) return;
  step = (k + marked.length) % marked.length;
  var i = marked[step];
  choose(null);
  showAt(L.px[i], L.py[i], 40 / Math.max(height, 1e-3));
  point(i);
  document.getElementById('ktora').textContent =
      (step + 1).toLocaleString('pl-PL') + ' z ' + marked.length.toLocaleString('pl-PL');
}
document.getElementById('nastepna').addEventListener('click', function () { stepTo(step + 1); });
document.getElementById('poprzednia').addEventListener('click', function () { stepTo(step - 1); });
function sayMarked() {
  document.getElementById('ktora').textContent =
      marked.length ? markedOf(marked.length) : 'brak czołówek do sprawdzenia';
  document.getElementById('nastepna').disabled = !marked.length;
  document.getElementById('poprzednia').disabled = !marked.length;
}

// ---- The list of files ----

var buttons = [];
function choose(file) {
  chosen = file;
  buttons.forEach(function (b, i) { b.classList.toggle('wybrany', file !== null && i === file.index); });
}

var list = document.getElementById('lista');
var allSkipped = 0, notConverted = 0, marksSaidAt = [];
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
  var toCheck = element('span', 'sprawdzic');
  toCheck.hidden = true;
  button.appendChild(toCheck);
  marksSaidAt.push(toCheck);
  if (file.textless) button.appendChild(element('span', 'bez-tekstu', withoutText(file.textless)));
  if (file.result !== 'z' && file.why) {
    button.appendChild(element('span', 'powod', 'powód: ' + reasonShown(file.why)));
  }
  if (file.result !== 'z') ++notConverted;
  button.addEventListener('click', function () {
    choose(file);
    var own = file.extent;
    if (own) {
      fit(own);
    } else {
      draw();  // nothing of its own to show: what it says
    }
  });
  buttons.push(button);
  item.appendChild(button);
  if (file.skipped.length) {
    var lines = element('ul', 'pominiete');
    file.skipped.forEach(function (s) {
      var entry = element('li', '', 'wiersz ' + s.line + ': ' + whySkipped(s, run.columns));
      entry.setAttribute('data-wiersz', s.line);
      if (s.text !== null) entry.appendChild(element('pre', '', s.text));
      lines.appendChild(entry);
    });
    item.appendChild(lines);
  }
  if (file.doubtful.length) {
    var checked = element('ul', 'do-sprawdzenia');
    file.doubtful.forEach(function (i) {
      var entry = element('li', '', 'wiersz ' + L.line[i] + ' do sprawdzenia: ' +
                          whyDoubted(L.doubts.get(i), run.columns));
      entry.setAttribute('data-wiersz', L.line[i]);
      var text = recordOf(run, i);
      if (text !== null) entry.appendChild(element('pre', '', text));
      checked.appendChild(entry);
    });
    item.appendChild(checked);
  }
  var apart = null;
  for (var i = file.first; i < file.end; ++i) {
    if (!far[i]) continue;
    if (!apart) apart = element('ul', 'daleko');
    var t = labelTexts(run, i);
    var entry = element('li', '', 'wiersz ' + L.line[i] + ': czołówka daleko od pozostałych (X ' +
                        t.X + ', Y ' + t.Y + ')');
    entry.setAttribute('data-wiersz', L.line[i]);
    entry.addEventListener('click', (function (i) {
      return function () {
        choose(null);
        showAt(L.px[i], L.py[i], 20 / Math.max(height, 1e-3));
        point(i);
      };
    })(i));
    apart.appendChild(entry);
  }
  if (apart) item.appendChild(apart);
  if (file.unread) {
    item.appendChild(element('p', 'niewczytane',
        'po pustym wierszu ' + file.unread.empty + ' pominięto ' +
        counted(file.unread.count, 'wiersz', 'wiersze', 'wierszy') + ' od wiersza ' + file.unread.first));
  }
  allSkipped += file.skippedCount;
  list.appendChild(item);
});
var allLabels = run.files.reduce(function (n, f) { return n + (f.result === 'z' ? f.labelCount : 0); }, 0);
// The run's summary, and each file's count of labels to check.
function sayCounts() {
  document.getElementById('razem').textContent =
      counted(run.files.length, 'plik', 'pliki', 'plików') +
      (notConverted ? ' (' + counted(notConverted, 'niezamieniony', 'niezamienione', 'niezamienionych') + ')' : '') +
      ', ' + labelsOf(allLabels) + (allSkipped ? ', ' + linesOf(allSkipped) : '') +
      (marked.length ? ', ' + markedOf(marked.length) : '') + '; wysokość tekstu ' + run.height;
  run.files.forEach(function (f) {
    marksSaidAt[f.index].textContent = fileMarked[f.index] ? markedOf(fileMarked[f.index]) : '';
    marksSaidAt[f.index].hidden = !fileMarked[f.index];
  });
  sayMarked();
}

// ---- The drawing as a picture of its own ----

// The colours and lines of the drawing, as a picture holds them: those of
// each class of a shape, in turn.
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
  var shown = [], box = null;
  run.files.forEach(function (f) {
    if (names.indexOf(f.name) < 0) return;
    for (var i = f.first; i < f.end; ++i) shown.push(i);
    var e = f.extent;
    if (e) {
      box = box ? {left: Math.min(box.left, e.left), right: Math.max(box.right, e.right),
                   top: Math.min(box.top, e.top), bottom: Math.max(box.bottom, e.bottom)} : e;
    }
  });
  var v = fittedTo(box, {left: 0, top: 0, width: width, tall: tall});
  var drawing = shape('svg', {width: width, height: tall, viewBox: '0 0 ' + width + ' ' + tall});
  drawing.appendChild(shape('rect', {width: '100%', height: '100%', fill: '#ffffff'}));
  var into = shape('g', {transform: matrix(v.scale, v.tx, v.ty)});
  drawing.appendChild(into);
  var was = chosen;
  chosen = null;
  detail(shown, into, fontSize(v.scale));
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
sayCounts();
drawScale();
fit(whole);
// (When the first drawing was done, for the benchmark.)
performance.mark('narysowano');
requestAnimationFrame(function () {
  // (The frame of the first drawing, for the benchmark.)
  performance.mark('pokazano');
  if (L.count <= 20000) return;
  setTimeout(function () {
    markAll();
    sayCounts();
    draw();
  }, 0);
});
