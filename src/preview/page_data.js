// Reading the run from the page's data (the script element #dane, which no
// browser runs; preview.h says what it holds). The labels are kept column
// by column, in typed arrays, with the data's text itself: a run of 200 000
// labels takes a few tens of megabytes, and the texts of a label are read
// again from its entry when they are asked for.

var RUN_DIGITS = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/';
// The texts of every this many labels' X and Y are kept; those between are
// read again from there.
var KEPT_EVERY = 64;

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

// The number written in `text` from `at` to `end` after what it shares
// with `before`.
function afterShared(text, at, end, before) {
  return before.slice(0, text.charCodeAt(at) - 97) + text.slice(at + 1, end);
}

// The run: its height, its files, the labels of the files converted and
// what the page leaves out. A label's insertion point and segment are in
// the drawing's units: Y to the right and X up, from `origin` (a point of
// the run, where the numbers are small enough for the browser's drawing
// to be exact).
function readRun(text) {
  var most = 1;
  for (var nl = text.indexOf('\n'); nl >= 0; nl = text.indexOf('\n', nl + 1)) ++most;
  var L = {
    count: 0,
    start: new Int32Array(most),    // where its entry starts in the text
    file: new Int32Array(most),     // its file's index
    line: new Int32Array(most),     // its line in its measurement file
    px: new Float64Array(most), py: new Float64Array(most),  // insertion point
    angle: new Float64Array(most),  // degrees, clockwise from +Y
    chars: new Uint8Array(most),    // the characters of its length
    s0x: new Float64Array(most), s0y: new Float64Array(most),  // its segment
    s1x: new Float64Array(most), s1y: new Float64Array(most),
    keptX: [], keptY: [],
    doubts: new Map()  // what to check in the line, where the run said so
  };
  var run = {
    height: '', files: [], labelsLeft: 0, linesLeft: 0, between: [],
    columns: {width: 0, step: 0}, text: text, labels: L, origin: null
  };
  var file = null, lastX = '', lastY = '', line = 0, ox = 0, oy = 0;
  for (var at = 0; at < text.length; ) {
    var end = text.indexOf('\n', at);
    if (end < 0) end = text.length;
    var kind = text.charCodeAt(at);
    if (kind >= 97 && kind <= 122) {  // a label
      var b0 = text.indexOf(' ', at), b1 = text.indexOf(' ', b0 + 1);
      var b2 = text.indexOf(' ', b1 + 1), b3 = text.indexOf(' ', b2 + 1);
      var b4 = text.indexOf(' ', b3 + 1), b5 = text.indexOf(' ', b4 + 1);
      var b6 = text.indexOf(' ', b5 + 1), b7 = text.indexOf(' ', b6 + 1);
      var X = afterShared(text, at, b0, lastX), Y = afterShared(text, b0 + 1, b1, lastY);
      var X1 = Number(afterShared(text, b3 + 1, b4, X));
      var Y1 = Number(afterShared(text, b4 + 1, b5, Y));
      var X2 = Number(afterShared(text, b5 + 1, b6, X));
      var Y2 = Number(afterShared(text, b6 + 1, b7, Y));
      if (run.origin === null) {
        run.origin = {x: X1, y: Y1};
        ox = X1;
        oy = Y1;
      }
      var n = L.count++;
      L.start[n] = at;
      L.file[n] = file.index;
      L.line[n] = ++line;
      L.px[n] = Number(Y) - oy;
      L.py[n] = ox - Number(X);
      L.angle[n] = Number(text.slice(b1 + 1, b2));
      L.chars[n] = Math.min(b3 - b2 - 1, 255);
      L.s0x[n] = Y1 - oy;
      L.s0y[n] = ox - X1;
      L.s1x[n] = Y2 - oy;
      L.s1y[n] = ox - X2;
      if (n % KEPT_EVERY === 0) {
        L.keptX[n / KEPT_EVERY] = X;
        L.keptY[n / KEPT_EVERY] = Y;
      }
      if (end - b7 === 3 && text.charCodeAt(b7 + 1) === 92 && text.charCodeAt(b7 + 2) === 45)
        file.textless += 1;  // its code is \-
      file.end = L.count;
      lastX = X;
      lastY = Y;
      at = end + 1;
      continue;
    }
    var rest = text.slice(at + 1, end);
    switch (text.charAt(at)) {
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
          index: run.files.length, name: unescaped(rest), first: L.count, end: L.count,
          skipped: [], doubtful: [], unread: null, result: '', labelCount: 0,
          skippedCount: 0, textless: 0, why: ''
        };
        run.files.push(file);
        lastX = lastY = '';
        line = 0;
        break;
      case 'N':
        line = Number(rest);
        break;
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
        L.doubts.set(L.count - 1, {what: rest.charAt(0), field: Number(rest.charAt(1))});
        file.doubtful.push(L.count - 1);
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
        // Only the labels of files converted stand in a label file.
        if (file.result !== 'z') {
          for (var d = file.first; d < L.count; ++d) L.doubts.delete(d);
          L.count = file.end = file.first;
          file.doubtful = [];
          file.textless = 0;
        }
        break;
      }
      case 'P': {
        var left = rest.split(' ');
        run.labelsLeft = Number(left[0]);
        run.linesLeft = Number(left[1]);
        break;
      }
    }
    at = end + 1;
  }
  if (run.origin === null) run.origin = {x: 0, y: 0};
  return run;
}

// The texts of label n as its entry gives them: X, Y, the angle and the
// length as its label line writes them, the end points' numbers and the
// code of its record's text.
function labelTexts(run, n) {
  var L = run.labels, text = run.text;
  var k = Math.floor(n / KEPT_EVERY) * KEPT_EVERY;
  var X = L.keptX[k / KEPT_EVERY], Y = L.keptY[k / KEPT_EVERY];
  for (var m = k + 1; m <= n; ++m) {
    if (L.file[m] !== L.file[m - 1]) X = Y = '';
    var a = L.start[m], b0 = text.indexOf(' ', a), b1 = text.indexOf(' ', b0 + 1);
    X = afterShared(text, a, b0, X);
    Y = afterShared(text, b0 + 1, b1, Y);
  }
  var at = L.start[n], parts = [];
  for (var p = 0; p < 8; ++p) {
    var blank = text.indexOf(' ', at);
    parts.push([at, blank]);
    at = blank + 1;
  }
  var end = text.indexOf('\n', at);
  var of = function (p, before) { return afterShared(text, parts[p][0], parts[p][1], before); };
  return {
    X: X, Y: Y, angle: text.slice(parts[2][0], parts[2][1]),
    length: text.slice(parts[3][0], parts[3][1]),
    ends: [of(4, X), of(5, Y), of(6, X), of(7, Y)],
    code: text.slice(at, end < 0 ? text.length : end)
  };
}

// The length of label n as its label line writes it.
function lengthText(run, n) {
  var text = run.text, at = run.labels.start[n];
  for (var p = 0; p < 3; ++p) at = text.indexOf(' ', at) + 1;
  return text.slice(at, text.indexOf(' ', at));
}

// The text of label n's record, or null where the page has none.
function recordOf(run, n) {
  var t = labelTexts(run, n);
  return recordText(t.code, t.ends, run.columns);
}
