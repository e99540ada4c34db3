// Fuzzes the Markdown reader and the layout together: any bytes, read as
// Markdown with a style that has every block it maps to (links as notes,
// optimal fill, narrow blocks) and with one that has only `body`, must
// convert without a fault, a hang or a failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/loader.h"
#include "reader/markdown.h"

namespace {

const char* const INI =
    "$ version = 1\n"
    "{S\n$ tab = \"  \"\n$ markdown_links = notes\n$ markdown_rule = line\n"
    "{header_in\n$ type = text\n% width = 24\n$ align = center\n$() in = \\rep{=}\n}\n"
    "{section\n$ type = text\n% width = 24\n$() out = \\rep{-}\n}\n"
    "{subsection\n$ type = text\n% width = 24\n$ left = \"  \"\n}\n"
    "{body\n$ type = text\n% width = 26\n$ align = just\n$ fill = optimal\n"
    "$() leftin = \"  \"\n$ right = \"  \"\n}\n"
    "{list\n$ type = list\n% width = 24\n$() leftin = \"  * \"\n$ left = \"    \"\n}\n"
    "{code\n$ type = verb\n$ escape = code\n$ left = \"| \"\n$ tab = \"  \"\n"
    "% width = 24\n$() in = +\\rep{-}\n}\n"
    "{note\n$ type = text\n% width = 24\n$ left = \"> \"\n$() in = \\rep{^}\n}\n"
    "{line\n$ type = text\n% width = 24\n$() in = \\rep{*}\n}\n"
    "}\n"
    "{T\n$ tab = \" \"\n{body\n$ type = text\n% width = 12\n}\n}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view markdown(reinterpret_cast<const char*>(data), size);
  orvex::ConfigStore store;
  orvex::loadConfigText(store, INI);
  for (const char* style : {"S", "T"}) {
    orvex::LayoutState layout;
    orvex::RecordingConsole messages;
    messages.console().pauses = false;
    orvex::MarkdownResult result = orvex::readMarkdown(
        store, style, layout, messages.console(), markdown, "out.txt");
    if (!result.ok) __builtin_trap();
  }
  return 0;
}
