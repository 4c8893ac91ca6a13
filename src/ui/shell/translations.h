// The program speaks Serbian, also in the dialogs Qt draws for it (the file choosers, the colour
// picker, the yes/no question): their texts come from a translation built into the program,
// installed at start whatever language the user's system is set to.
#pragma once

class QTranslator;

namespace kvarelo {

// Installs the Serbian translation of Qt's own texts for the whole application; further calls do
// nothing. Returns the translator, or null when it could not be loaded.
const QTranslator* installSerbianTranslations();

}  // namespace kvarelo
