// The segments of the run as pixels on a canvas: each a line one pixel wide
// in its file's colour, written straight into the canvas's pixels, which
// costs a few milliseconds for 200 000 segments where the browser's own
// drawing of them would take a frame many times over.

// The colour `hex` (#rrggbb) as a canvas pixel, and faded to `share` of
// itself over white.
function pixelOf(hex, share) {
  var v = parseInt(hex.slice(1), 16);
  var r = v >> 16 & 255, g = v >> 8 & 255, b = v & 255;
  var over = function (c) { return Math.round(255 - (255 - c) * share); };
  return ((255 << 24) | (over(b) << 16) | (over(g) << 8) | over(r)) >>> 0;
}

// Draws the segments of labels 0 to L.count - 1 onto `canvas`, a drawing's
// point w at (w * scale + t) * ratio pixels, each in colours[its file],
// those of labels `top` to `topEnd` - 1 last, over the others. `image` is
// the last call's picture, to be drawn into again where the canvas has
// kept its size; returns the one drawn into.
function drawSegments(canvas, image, L, scale, tx, ty, ratio, colours, top, topEnd) {
  var w = canvas.width, h = canvas.height;
  var context = canvas.getContext('2d');
  if (!image || image.width !== w || image.height !== h) image = context.createImageData(w, h);
  var pixels = new Uint32Array(image.data.buffer);
  pixels.fill(0);
  var k = scale * ratio, ox = tx * ratio, oy = ty * ratio;
  var right = w - 1, bottom = h - 1;
  for (var n = 0; n < L.count; ++n) {
    // (Those of the range last.)
    var i = n < L.count - (topEnd - top) ? (n < top ? n : n + topEnd - top)
                                         : top + n - (L.count - (topEnd - top));
    var x0 = L.s0x[i] * k + ox, y0 = L.s0y[i] * k + oy;
    var x1 = L.s1x[i] * k + ox, y1 = L.s1y[i] * k + oy;
    if ((x0 < 0 && x1 < 0) || (x0 > right && x1 > right) ||
        (y0 < 0 && y1 < 0) || (y0 > bottom && y1 > bottom)) continue;
    // Clipped to the canvas (Liang and Barsky).
    var dx = x1 - x0, dy = y1 - y0, t0 = 0, t1 = 1;
    var p = [-dx, dx, -dy, dy], q = [x0, right - x0, y0, bottom - y0];
    for (var e = 0; e < 4 && t0 <= t1; ++e) {
      if (p[e] === 0) {
        if (q[e] < 0) t1 = -1;
      } else {
        var r = q[e] / p[e];
        if (p[e] < 0) {
          if (r > t0) t0 = r;
        } else if (r < t1) {
          t1 = r;
        }
      }
    }
    if (t0 > t1) continue;
    var colour = colours[L.file[i]];
    var ax = Math.round(x0 + t0 * dx), ay = Math.round(y0 + t0 * dy);
    var bx = Math.round(x0 + t1 * dx), by = Math.round(y0 + t1 * dy);
    // Bresenham's line, from one end to the other.
    var sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    var ex = Math.abs(bx - ax), ey = -Math.abs(by - ay), err = ex + ey;
    for (;;) {
      pixels[ay * w + ax] = colour;
      if (ax === bx && ay === by) break;
      var twice = 2 * err;
      if (twice >= ey) {
        err += ey;
        ax += sx;
      }
      if (twice <= ex) {
        err += ex;
        ay += sy;
      }
    }
  }
  context.putImageData(image, 0, 0);
  return image;
}
