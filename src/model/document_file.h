// The document file: replacing the document with a read one, the reading path from the file
// chooser, and writing the document to a file the user picks.
#pragma once

#include <string>
#include <string_view>

#include "model/editor_hooks.h"
#include "model/json_reader.h"
#include "model/records.h"

namespace kvarelo {

inline constexpr const char* kSuggestedFileName = "kvarelo-sa-dizajnom.json";

// Replaces the whole document and resets the working state, without redrawing.
void replaceDocument(EditorState& s, LoadedDocument&& doc);

// Empties the document's lists of blocks, links, conclusion rules and designs. A large document's
// records are freed over the next turns of the event loop, once the window has the next one.
void letGoOfDocument(EditorState& s);

// Replaces the document with a read file and redraws.
void importData(EditorState& s, EditorHooks& ui, LoadedDocument&& doc);

// Reads JSON text as "Uvezi JSON" does and reports the outcome in the status message.
void importJsonText(EditorState& s, EditorHooks& ui, std::string_view bytes);
// The same for a read result.
void importReadResult(EditorState& s, EditorHooks& ui, ReadResult&& read);

// "Uvezi JSON": asks for a file and reads it.
void importJsonFile(EditorState& s, EditorHooks& ui, Dialogs& dialogs);

// "Izvezi JSON": writes the document to the place the user picks. The file is replaced in one
// step, so a failed write never leaves half a file behind.
void exportJson(EditorState& s, EditorHooks& ui, Dialogs& dialogs);

// Writes text to a file atomically; false when it could not be written.
bool writeFileAtomically(const std::string& path, std::string_view text);

}  // namespace kvarelo
