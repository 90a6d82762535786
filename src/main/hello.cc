#include "hello.h"

#include <iostream>
#include <string>

#include "height.h"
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

}  // namespace

std::optional<double> hello() {
  for (const char* line : kFrame) std::cout << line << '\n';
  set_colour(Colour::bright_blue);
  std::cout << centred(kContact) << std::endl << std::endl;
  set_colour(Colour::light_grey);
  std::cout << "wysokosc tekstu= " << std::flush;
  return read_height(*std::cin.rdbuf());
}
