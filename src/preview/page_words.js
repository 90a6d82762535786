// What the page says, in Polish: numbers with the forms of their nouns, the
// results and reasons the run gives, why a line gave no label and what to
// check in one that gave one.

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
  return counted(n, 'pominięty wiersz', 'pominięte wiersze', 'pominiętych wierszy');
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
// What the page says where it holds `shown` labels of the run and leaves
// out `left` more.
function leftOut(shown, left) {
  return 'Strona pokazuje ' + firstOf(shown) + '; nie pokazano ' +
      counted(left, 'kolejnej czołówki', 'kolejnych czołówek', 'kolejnych czołówek') + '.';
}
// "at n labels", of labels whose record text the page does not hold.
function withoutText(n) {
  return 'tekstu wiersza nie zapisano przy ' + n.toLocaleString('pl-PL') + ' ' +
      form(n, 'czołówce', 'czołówkach', 'czołówkach');
}

// What became of a file not converted, by its letter in the data.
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
  'zaden wiersz nie dal czolowki': 'żaden wiersz nie dał czołówki',
  'to dowiazanie (link) do pliku, ktorego nie ma': 'to dowiązanie (link) do pliku, którego nie ma'
};
function reasonShown(why) {
  var number = /^(.*) (-?[0-9]+)$/.exec(why);
  if (number && REASONS[number[1] + ' N']) {
    return REASONS[number[1] + ' N'].replace(/N$/, number[2]);
  }
  return REASONS[why] || why;
}

// The columns of field f (from 1) in `columns`, counted from 1, as the
// run's messages name them.
function fieldColumns(f, columns) {
  var first = (f - 1) * columns.step + 1;
  return first + '–' + (first + columns.width - 1);
}
// Why a line gave no label.
function whySkipped(s, columns) {
  switch (s.why) {
    case 'i': return 'brakuje pola albo jest puste (niepełny wiersz)';
    case 'b': return 'liczby za duże na czołówkę';
    case 'n': return 'w kolumnach ' + fieldColumns(s.field, columns) + ' nie ma liczby';
  }
  return '';
}
// What to check in a line that gave a label.
function whyDoubted(d, columns) {
  var first = (d.field - 1) * columns.step + 1;
  var last = first + columns.width - 1;
  var where = fieldColumns(d.field, columns);
  switch (d.what) {
    case 'n': return 'po liczbie w kolumnach ' + where + ' stoi jeszcze tekst';
    case 'z': return 'liczba z kolumn ' + where + ' ciągnie się w kolumnie ' + (last + 1);
    case 'p': return 'liczba z kolumn ' + where + ' zaczyna się w kolumnie ' + (first - 1);
  }
  return '';
}

// What the marks on a label say.
function marksSaid(marks) {
  var said = [];
  if (marks & OVER_LABEL) said.push('nachodzi na inną czołówkę');
  if (marks & OVER_SEGMENT) said.push('przecina inny odcinek');
  if (marks & OVER_OWN) said.push('leży na swoim odcinku');
  return said.join(', ');
}
