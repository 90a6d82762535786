#include "hello.h"

#include <cmath>
#include <iostream>
#include <string>

#include "height.h"
#include "label.h"
#include "messages.h"
#include "platform.h"
#include "typed_text.h"
#include "utf8.h"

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
  std::cout << centred(std::string(message::kContact) + message::kReadMe)
            << std::endl
            << std::endl;
  set_colour(Colour::plain);
}

void say_if_unusual(double a) {
  if (a == 0) {
    say(message::kHeightZero);
  } else if (std::fabs(a) > kUsualHeightMost) {
    const LabelConstants k = label_constants(a);
    // As its label lines write it (without the TAB), with its sign.
    const std::string text =
        (a < 0 ? "-" : "") + std::string(k.height, k.height_size - 1);
    say(filled(message::kHeightLarge, {{"TEXT", text}}));
  }
}

std::optional<double> ask_height() {
  TypedText text(*std::cin.rdbuf());
  std::streambuf& typed = text;
  // Where what is typed comes from a terminal and what is said goes to a
  // file, the one who types still sees the question and each refusal.
  const bool typed_at_terminal = input_is_terminal();
  const bool said_on_terminal = output_is_terminal();
  for (bool start = true;; start = false) {
    std::cout << message::kPrompt << std::flush;
    show_on_terminal(message::kPrompt);
    const TypedHeight height = read_height(typed, start);
    // A terminal ends the line with the ENTER it shows; a file or a pipe
    // has its own line end, so that each message in it starts a line, and
    // nothing ends it where the input just ended.
    const bool ended = height.kind == TypedHeight::Kind::none;
    if (!typed_at_terminal || !said_on_terminal || ended) std::cout << '\n';
    if (ended) {
      show_on_terminal("\n");
      return std::nullopt;
    }
    if (height.kind == TypedHeight::Kind::height && gives_labels(height.a))
      return height.a;
    const std::string refusal =
        filled(message::kWrongHeight, {{"TEXT", terminal_text(height.typed)}});
    say(refusal);
    show_on_terminal(refusal + "\n");
  }
}
