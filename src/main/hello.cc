#include "hello.h"

#include <iostream>
#include <string>

#include "labels.h"
#include "platform.h"

namespace {

constexpr std::size_t kFrameWidth = 74;

// clang-format off
constexpr const char* kFrame[] = {
    "|   program tworzy plikt txt z czolowkami gotowy do wczytania do EWMAPY  |",
    "|podaj wysokosc tekstu bo od niej zalezy pkt. wstawienia i nacisnij ENTER|",
    "|   jako separatora dziesietnego dla wprowadzanych liczb uzywaj KROPKI   |",
};
// clang-format on

constexpr const char* kContact = "pomoc i opis plikow: README.md";

// `text` in the middle of a line of kFrameWidth characters.
std::string centred(const std::string& text) {
  const std::size_t left = (kFrameWidth - text.size()) / 2;
  return std::string(left, ' ') + text +
         std::string(kFrameWidth - left - text.size(), ' ');
}

bool blank(const std::string& s) {
  return s.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

}  // namespace

std::optional<double> hello() {
  for (const char* line : kFrame) std::cout << line << '\n';
  set_colour(Colour::bright_blue);
  std::cout << centred(kContact) << std::endl << std::endl;
  set_colour(Colour::light_grey);
  std::cout << "wysokosc tekstu= " << std::flush;
  // White space, line ends included, is passed over; the number is read
  // from the start of the first line that holds anything else.
  std::string typed;
  while (std::getline(std::cin, typed))
    if (!blank(typed)) return zamiana(typed);
  return std::nullopt;
}
