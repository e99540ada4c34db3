// The inline content of a Markdown block (a paragraph, a heading, a table
// cell) as the words of a text block: text as it is, soft line breaks as
// blanks, every run of blanks one space, emphasis as *x*, strong emphasis as
// **x**, strikethrough as ~~x~~, code spans as `x`, links as "text <url>"
// (or "<url>" when the text is the address, or numbered notes "text [1]"),
// images as "[image: alt]", inline HTML as written; entities come decoded
// from the parser. Hard line breaks are the word "\line", the only
// backslash the words list: every other backslash is a plain character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"

struct cmark_node;

namespace orvex {

// The inline text of one block rendered ahead (on the thread that parsed
// it), for InlineText::appendRendered().
struct RenderedInline {
  cmark_node* node = nullptr;  // the block whose inlines these are
  std::string text;
  std::vector<std::size_t> slashes;
  bool space = false;  // a blank was pending after it
};

class InlineText {
 public:
  // Links become numbered notes: "text [N]", the addresses kept in notes().
  bool linkNotes = false;
  // Hard line breaks end the line ("\line"); without, they are blanks.
  bool hardBreaks = true;

  // Appends the rendering of the inline nodes under `block` (walked without
  // recursion, however deep they nest).
  void render(cmark_node* block);
  // Appends `text` as words: blanks (space, tab, line feed, carriage
  // return) separate them.
  void append(std::string_view text);
  // Appends `text` as one piece, glued to what comes before it.
  void glue(std::string_view text);
  // Appends what render() gave another InlineText of the same settings
  // (without link notes), as render() would have appended it here.
  void appendRendered(RenderedInline&& rendered);
  // What render() gave since clear(), for appendRendered(); empties it.
  RenderedInline take(cmark_node* block);

  // The words so far; scan::SLACK readable bytes follow them. Valid until
  // the next change.
  JoinedWords words();
  // The text so far, "\line" words included. Valid until the next change.
  std::string_view text() const;
  // Empties the text; the note count carries on.
  void clear();

  // The addresses of the notes, the first one numbered firstNote().
  const std::vector<std::string>& notes() const { return notes_; }
  std::size_t firstNote() const { return noteBase_ + 1; }
  // Forgets the notes written out so far; the numbering carries on.
  void takeNotes();

 private:
  void link(std::size_t start, std::size_t slashes, std::string_view url);
  void hardBreak();
  // One node of render(): `enter` it, or leave one that holds others.
  void visit(cmark_node* node, bool enter);
  // Takes the slack words() put after the text off again.
  void unseal();

  struct OpenLink {
    std::size_t start;    // where its text starts in text_
    std::size_t slashes;  // how many backslashes come before it
  };

  std::string text_;
  bool sealed_ = false;          // text_ ends in words()' slack
  std::vector<OpenLink> links_;  // the links render() is inside
  std::vector<std::size_t> slashes_;
  bool space_ = false;  // a blank is pending before the next piece
  std::vector<std::string> notes_;
  std::size_t noteBase_ = 0;  // notes numbered before notes_[0]
};

}  // namespace orvex
