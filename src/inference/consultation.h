// The consultation: it walks the document one answer at a time, as an end user would. It owns
// every change of RunState and never touches the document; each step reads the blocks, flow
// links and conclusion rules as they are at that moment, and ends by asking the view to draw
// exactly one thing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "inference/run_view.h"
#include "model/records.h"

namespace kvarelo {

// Starts afresh at the question chosen in the start question list. With none chosen the view
// shows the start message and RunState is left as it was.
void startRun(EditorState& s, RunView& view);
// The same as startRun, from whichever start question is chosen at the moment of the call.
void restartRun(EditorState& s, RunView& view);

// Records a click on an offered answer of the question on screen and moves on: to the
// conclusion of the first conclusion rule that now holds, else along the answer's flow links,
// else to the dead-end card. Both are looked up by id at the moment of the click; when either
// no longer exists, the click does nothing.
void chooseAnswer(EditorState& s, RunView& view, std::string_view questionId,
                  std::string_view answerId);

// Records a typed answer (the raw text of the answer field; it is trimmed here) and moves on:
// a conclusion rule first, else the question's manual link whose condition equals the text
// apart from case and surrounding blanks, else its only manual link, else "Grana nije
// završena". A blank answer to a required question, or a question that no longer exists, does
// nothing.
void submitFreeAnswer(EditorState& s, RunView& view, std::string_view questionId,
                      std::string_view value);
// The same for the question as the screen shows it: a question removed from the document since
// its screen was drawn still takes the answer, which is recorded and routed over the links and
// rules there are now.
void submitFreeAnswer(EditorState& s, RunView& view, const Node& question, std::string_view value);

// The block that follows a chosen offered answer: the first manual link leaving the answer, else
// (documents made before offered answers had links of their own) the first manual link leaving
// the question whose condition equals the answer's text apart from case and surrounding blanks.
std::optional<std::string> getNextFromAnswer(const EditorState& s, const Node& answer,
                                             const Node& question);

// Takes the last answer back and returns to the question on whose screen it was given; nothing
// when no answer is recorded.
void runBack(EditorState& s, RunView& view);

// Resolves the current block and draws it: a question or conclusion gets its screen; any other
// block is passed through along its first manual link (recording nothing), and one with no way
// on, or at which a chain of pass-throughs comes round to itself, ends with "Kraj grane"; a
// block that does not exist gives "Kraj".
void renderRunNode(EditorState& s, RunView& view);

}  // namespace kvarelo
