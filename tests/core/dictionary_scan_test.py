#!/usr/bin/env python3
"""The dictionary scan finds the texts a window or a message shows and looks
them up as the program does; run by CTest."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import dictionary_scan as scan  # noqa: E402

WINDOW = r'''
void TForm::Build() {
  label->setObjectName("Label_Titolo");
  label->setText(ToQ("Testo mancante"));
  button->setText(ToQ(Translate("&Salva")));
  row->setText(ToQ(Translate("Pezzo 2")));
  font->setText(ToQ("Arial"));
  close->setText(ToQ(Translate("Chiudi")));
  AddItem(menu, "Apri1", "Apri {Pl}", "Apri1Click", "Ctrl+O");
  SetCaption(grid, 3, Translate("Prezzo a ") + GetAreaUnitName());
  const char* heads[] = {"Quantit\xE0", "Nota"};
}
'''

LOGIC = r'''
std::string Name() { return "Testo di un file"; }
void Check() {
  ShowErrorTr("Errore grave");
  ShowErrorTrDetail("Nel file", " " + name);
  check.Fail("Non esistono " + gColumns.PanelWordPl + " adatti");
}
'''

DICTIONARY = [
    "Salva|Save|||||", "Pezzo 1|Piece 1|||||", "Chiudi||||||", "Apri Pannelli|Open Panels|||||",
    "Prezzo a|Price per|||||", "Quantit\xe0|Quantity|||||", "Nel file|In the file|||||",
    "Non esistono Pannelli adatti|No suitable Panels|||||",
]


class DictionaryScanTest(unittest.TestCase):
    def missing(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "part", "ui"))
            os.makedirs(os.path.join(root, "share"))
            os.makedirs(os.path.join(root, "scripts"))
            with open(os.path.join(root, "src", "part", "ui", "Form.cpp"), "w") as f:
                f.write(WINDOW)
            with open(os.path.join(root, "src", "part", "Logic.cpp"), "w") as f:
                f.write(LOGIC)
            with open(os.path.join(root, "share", "Dizionario.dat"), "wb") as f:
                f.write("".join(line + "\r\n" for line in DICTIONARY).encode("cp1252"))
            with open(os.path.join(root, "scripts", "dictionary_allow.txt"), "w") as f:
                f.write("# fonts\nArial\n")
            dictionary = scan.Dictionary(os.path.join(root, "share", "Dizionario.dat"))
            allow = scan.load_allow(os.path.join(root, "scripts", "dictionary_allow.txt"))
            found = scan.shown_texts(root)
            missing = set()
            for lit in found:
                core = scan.split_core(scan.normalise(lit.text))
                entry = dictionary.lookup(lit.text)
                if core not in allow and entry is not True and (entry is None or not entry[1]):
                    missing.add(core.decode("cp1252"))
            return missing

    def test_lists_exactly_the_shown_texts_without_english(self):
        self.assertEqual(
            self.missing(),
            {
                "Testo mancante",  # a caption given to a control
                "Chiudi",  # an entry without its English text
                "Apri Profili",  # the bar-mode variant of a caption with the stock word
                "Nota",  # a table of headings
                "Errore grave",  # a message of the logic
                "Non esistono Profili adatti",  # a message joined with the stock word
            },
        )

    def test_finds_english_entries_that_repeat_the_words_put_next_to_them(self):
        window = r'''
void TForm::Texts() {
  AddItem(m, "Ruota1", "Ruota il {Sg} di 90\xB0", "Ruota1Click");
  AddItem(m, "Ruota2", "Ruota il Pezzo di 90\xB0", "Ruota2Click");
  a->setText(ToQ(Translate("Larghezza del ") + gColumns.PanelWord));
  b->setText(ToQ("Max " + Translate("lunghezza utile")));
  c->setText(ToQ(Translate("Spessore") + " mm"));
  d->setToolTip(ToQ(Tr("Conferma") + ": " + name));
  AddItem(m, "Carica1", "Carica tutti i {W}", "Carica1Click");
}
'''
        dictionary = [
            # The translation already holds the number the caption puts after it.
            "Ruota il Pannello di|Rotate the Panel by 90|||||",
            "Ruota il Profilo di|Rotate the Bar by|||||",
            "Ruota il Pezzo di|Rotate the Piece by|||||",
            # ... the stock word joined after the call (shown as "Panel" / "Bar").
            "Larghezza del|Width of the Bar|||||",
            # ... the literal joined before the call.
            "lunghezza utile|max usable length|||||",
            "Spessore|Thickness|||||",
            "Conferma|Confirm|||||",
            "Carica tutti i|Load all Panels|||||",
            "Pannello|Panel|||||", "Profilo|Bar|||||", "Pannelli|Panels|||||", "Profili|Bars|||||",
        ]
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "part", "ui"))
            os.makedirs(os.path.join(root, "share"))
            with open(os.path.join(root, "src", "part", "ui", "Form.cpp"), "w") as f:
                f.write(window)
            with open(os.path.join(root, "share", "Dizionario.dat"), "wb") as f:
                f.write("".join(line + "\r\n" for line in dictionary).encode("cp1252"))
            d = scan.Dictionary(os.path.join(root, "share", "Dizionario.dat"))
            repeats = {}
            for lit in scan.shown_texts(root):
                words = scan.repeated_words(d, lit)
                if words:
                    repeats[lit.text.decode("cp1252")] = [w.decode("cp1252") for w in words]
        self.assertEqual(
            repeats,
            {
                "Ruota il Pannello di 90\xb0": ["90"],
                "Larghezza del ": ["Bar"],
                "lunghezza utile": ["Max"],
                "Carica tutti i ": ["Panels"],
            },
        )

    def test_finds_texts_the_dictionary_has_shown_without_translation(self):
        logic = r'''
std::string PageLabel(int n) { return "   Pag. " + std::to_string(n); }
std::string Done(int n) { return Translate("Pag.") + " " + std::to_string(n); }
std::string Stamp() { return "Copia del " + Today(); }
void Log(int n) { AppendAccessLog("Pag. " + std::to_string(n)); }
std::string Name(int n) { return "Colonna" + std::to_string(n); }
'''
        window = r'''
void TForm::UpdateCaptions() {
  box->setTitle(ToQ(bar ? "Nome del Profilo" : "Nome del Pannello"));
  edit->setToolTip(ToQ(Translate(bar ? "Profilo" : "Pannello")));
  label->setText(ToQ("Pag."));
  AddItem(m, name.c_str(), "Colonna " + std::to_string(k), "p1Click");
}
'''
        dictionary = [
            "Pag|Pg|||||", "Nome del Profilo|Name of the Bar|||||", "Nome del Pannello|Name of the Panel|||||",
            "Profilo|Bar|||||", "Pannello|Panel|||||", "Copia del|Copy of|||||", "Colonna|Column|||||",
        ]
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "part", "ui"))
            os.makedirs(os.path.join(root, "share"))
            with open(os.path.join(root, "src", "part", "Logic.cpp"), "w") as f:
                f.write(logic)
            with open(os.path.join(root, "src", "part", "ui", "Form.cpp"), "w") as f:
                f.write(window)
            with open(os.path.join(root, "share", "Dizionario.dat"), "wb") as f:
                f.write("".join(line + "\r\n" for line in dictionary).encode("cp1252"))
            d = scan.Dictionary(os.path.join(root, "share", "Dizionario.dat"))
            found = {(lit.path, lit.line, lit.text.decode("cp1252")) for lit in scan.untranslated_texts(root, d)}
        logic_file = os.path.join("src", "part", "Logic.cpp")
        window_file = os.path.join("src", "part", "ui", "Form.cpp")
        self.assertEqual(
            found,
            {
                (logic_file, 2, "   Pag. "),  # a page label built for a drawing
                (logic_file, 4, "Copia del "),  # a stamp that is a file name: kept through the allow list
                (window_file, 3, "Nome del Profilo"),  # chosen for a control after its translation
                (window_file, 3, "Nome del Pannello"),
                (logic_file, 6, "Colonna"),  # an object name: kept through the allow list
                (window_file, 6, "Colonna "),  # a design caption the form translates: likewise
            },
        )
        allow = scan.load_allow_lines(["src/part/Logic.cpp|Copia del", "# comment", "Talvem"])
        self.assertIn(("src/part/Logic.cpp", b"Copia del"), allow)
        self.assertIn(b"Talvem", allow)
        self.assertNotIn(b"Copia del", allow)

    def test_finds_english_questions_without_their_question_mark(self):
        logic = r'''
void Ask(const std::string& file) {
  ConfirmYesTr("Vuoi salvare le modifiche fatte sulla commessa");
  ConfirmYes("File " + file + Translate(" creato") + Translate(". Lo visualizzo"));
  ConfirmYesTr("Sei sicuro di voler uscire");
  ConfirmYesTr("L'ordinamento richiede tempo. Continuo ?");
  ConfirmYesTr("Il calcolo richiede tempo. Continuo ?");
  ConfirmYesTrDetail("Confermi cancellazione", " " + file);
  ShowMsgTr("Come disinstallare il Programma");
  ShowMsgTr("Non visualizzare il campo");
  ShowMsgTr("Cartella creata. Procedo");
}
'''
        dictionary = [
            # Italian questions: the English must end with the mark.
            "Vuoi salvare le modifiche fatte sulla commessa|Do you want to save the changes made to the order|||||",
            "Lo visualizzo|Shall I show it|||||",
            "Sei sicuro di voler uscire|Are you sure you want to exit?|||||",
            "Cartella creata. Procedo|Folder made. Go on|||||",
            # An English question whose Italian is none of the known openers.
            "Esci adesso|Is it time to exit|||||",
            # The code puts " ?" after the translation: the entry must not.
            "L'ordinamento richiede tempo. Continuo|Sorting takes time. Continue|||||",
            "Il calcolo richiede tempo. Continuo|The calculation takes time. Continue?|||||",
            # No questions: a confirmation written as an order, a heading.
            "Confermi cancellazione|Confirm deletion|||||",
            "Come disinstallare il Programma|How to uninstall the Program|||||",
            "Non visualizzare il campo|Do not show the field|||||",
            "creato|created|||||",
        ]
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "part"))
            os.makedirs(os.path.join(root, "share"))
            with open(os.path.join(root, "src", "part", "Logic.cpp"), "w") as f:
                f.write(logic)
            with open(os.path.join(root, "share", "Dizionario.dat"), "wb") as f:
                f.write("".join(line + "\r\n" for line in dictionary).encode("cp1252"))
            d = scan.Dictionary(os.path.join(root, "share", "Dizionario.dat"))
            found = {(e[0].decode("cp1252"), why.split(" (")[0]) for e, why in
                     scan.unmarked_questions(d, scan.shown_texts(root))}
        unmarked = "a question without its question mark"
        self.assertEqual(
            found,
            {
                ("Vuoi salvare le modifiche fatte sulla commessa", unmarked),
                ("Lo visualizzo", unmarked),
                ("Cartella creata. Procedo", unmarked),
                ("Esci adesso", unmarked),
                ("Il calcolo richiede tempo. Continuo", "two question marks"),
            },
        )

    def test_finds_questions_asked_without_a_question_mark(self):
        logic = r'''
bool Ask(const std::string& file, bool dirty) {
  if (!ConfirmYesTr("Vuoi salvare la commessa")) return false;  // a comment (with "?")
  check.Confirm(gColumns.PanelWordPlArt + " non bastano. Continuo");
  ConfirmYesTrDetail("Confermi cancellazione", " \"" + file + "\"");
  ConfirmYes(Translate("Cartella non trovata") + " [" + file + "]" + Translate(" Continuo"));
  ConfirmYesTr("Vuoi chiudere?");
  ConfirmYesTrDetail("Confermi cancellazione", " \"" + file + "\"?");
  ConfirmYes(Translate("Confermi riscrittura") + " " + file + "?");
  ui::Current().ConfirmOk(Translate("Esci") + "?\r\n" + file);
  AskQuestion("", file, false, true);
  ShowMsgTr("Nessun file trovato");
  return ConfirmYes(const_text(")"));
}
bool ConfirmYes(const std::string& text) { return text.empty(); }
'''
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src", "part"))
            with open(os.path.join(root, "src", "part", "Logic.cpp"), "w") as f:
                f.write(logic)
            found = {(line, text.decode("cp1252")) for _, line, text in scan.unmarked_asked_questions(root)}
        self.assertEqual(
            found,
            {
                (3, "Vuoi salvare la commessa"),
                (4, " non bastano. Continuo"),
                (5, "Confermi cancellazione"),  # the mark belongs after the name
                (6, "Cartella non trovata"),
            },
        )

    def test_looks_up_like_the_program(self):
        d = scan.Dictionary.__new__(scan.Dictionary)
        d.exact = {b"Salva": [b"Salva", b"Save"]}
        d.keyed = {b"SALVA": [b"Salva", b"Save"], b"PEZZO": [b"Pezzo 1", b"Piece 1"]}
        self.assertEqual(d.lookup(b" &Salva: ")[1], b"Save")
        self.assertEqual(d.lookup(b"SALVA")[1], b"Save")
        self.assertEqual(d.lookup(b"Pezzo 12")[1], b"Piece 1")
        self.assertIs(d.lookup(b"--- 12 ---"), True)
        self.assertIsNone(d.lookup(b"Apri"))


if __name__ == "__main__":
    unittest.main()
