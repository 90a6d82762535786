#include "hello.h"

#include <iostream>
#include <string>

#include "height.h"
#include "label.h"
#include "messages.h"
#include "platform.h"
#include "terminal_text.h"

namespace {

constexpr std::size_t kFrameWidth = 74;

// `text` in the middle of a line of kFrameWidth characters.
std::string centred(const std::string& text) {
  const std::size_t left = (kFrameWidth - text.size()) / 2;
  return std::string(left, ' ') + text +
         std::string(kFrameWidth - left - text.size(), ' ');
}

}  // namespace

void show_banner() {
  for (const char* line : message::kFrame) std::cout << line << '\n';
  set_colour(Colour::bright_blue);
  std::cout << centred(std::string(message::kContact) + kReadMeName)
            << std::endl
            << std::endl;
  set_colour(Colour::plain);
}

std::optional<double> ask_height() {
  std::streambuf& typed = *std::cin.rdbuf();
  for (bool start = true;; start = false) {
    std::cout << message::kPrompt << std::flush;
    const TypedHeight height = read_height(typed, start);
    // A console ends the line with the ENTER it shows; elsewhere nothing
    // does, and nothing does where the input just ended.
    if (!input_is_terminal() || height.kind == TypedHeight::Kind::none)
      std::cout << '\n';
    if (height.kind == TypedHeight::Kind::none) return std::nullopt;
    if (height.kind == TypedHeight::Kind::height && gives_labels(height.a))
      return height.a;
    say(filled(message::kWrongHeight, {{"TEXT", printable(height.typed)}}));
  }
}
