#!/usr/bin/env python3
"""Finds the user-interface texts of the sources that have no English entry in
share/Dizionario.dat.

Every caption, hint, menu item and message is written in Italian in the
sources and is translated when it is shown. This scan reads every string
literal of src/ together with the call it is given to, keeps those that reach
the user (the translating calls everywhere; in the windows also the literals
given to the controls and to the forms' own caption helpers, and the tables of
captions), and looks each one up as the program does: accelerator marks and
repeated blanks dropped, the leading and trailing non-letters set aside, then
the exact Italian text, else the same letters without regard to case, accents,
digits and punctuation.

  dictionary_scan.py [--root DIR] [--list] [--missing] [--check]

--list prints every text found with its place, --missing the texts without an
English entry (one a line, as dictionary lines ready to fill in), --check
exits with 1 when any is missing, an English question of the dictionary is
shown without its question mark, or a question is asked with a text written
without one (the CTest test).
"""
import argparse
import os
import re
import sys

LETTERS = set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") | {0xE0, 0xE8, 0xE9, 0xEC, 0xF2, 0xF9}

# Calls whose text arguments are translated (argument numbers; None = all).
TRANSLATING = {
    "Translate": None, "TranslatePadded": None, "TranslateJoin": (0, 2), "Tr": None, "TrQ": None,
    "ShowMsgTr": None, "ShowErrorTr": None, "ShowWarningTr": None, "ConfirmYesTr": None, "ConfirmOkTr": None,
    "ShowMsgTrDetail": (0,), "ShowErrorTrDetail": (0,), "ShowWarningTrDetail": (0,), "ConfirmYesTrDetail": (0,),
    "ShowMsgTrWrap": (0, 2), "ShowErrorTrWrap": (0, 2), "ShowWarningTrWrap": (0, 2), "ConfirmYesTrWrap": (0, 2),
    "ConfirmOkTrWrap": (0, 2), "ShowErrorTrIf": (1,), "ShowErrorTrWrapIf": (1, 3),
    "ChoosePluralArticle": None,
    # The checks before a run and the file choices of the main window.
    "Fail": (0,), "Confirm": (0,), "ChooseFile": (0,), "ChoosePlanFile": (0,), "AskSaveList": (1,),
    "AskSaveChangesQuestion": (0,), "BandLine": (0,), "RowSentence": (0,),
}

# Calls of the windows whose text arguments are shown on a control (and
# translated with the form's controls, or by the helper itself).
SHOWN = {
    "setText", "setWindowTitle", "setToolTip", "setStatusTip", "setPlaceholderText", "setTitle", "setTabText",
    "addTab", "insertTab", "addAction", "addMenu", "addItem", "addItems", "setHeaderLabels", "setSuffix",
    "setPrefix", "setSpecialValueText", "setLabelText", "QLabel", "QPushButton", "QCheckBox", "QRadioButton",
    "QGroupBox", "QAction", "QMenu", "QToolButton", "ToQ", "QStringLiteral", "QString", "Q", "QObject::tr",
}

# Calls whose literals are names, keys, styles or files, never shown.
NEVER_SHOWN = {
    "setObjectName", "setProperty", "property", "BindHandler", "findChild", "findChildren", "setStyleSheet",
    "GetDataFilePath", "GetSysFilePath", "GetAltriFilePath", "GetTmpFilePath", "GetHelpFilePath", "runtime_error",
    "logic_error", "invalid_argument", "out_of_range", "getenv", "setApplicationName", "setOrganizationName",
    "setDisplayFormat", "QKeySequence", "find", "rfind", "find_first_of", "find_last_of", "find_first_not_of",
    "find_last_not_of", "starts_with", "ends_with", "RunHandler", "activate", "GridKey", "SetItemShown",
    "SetItemWanted", "SetItemEnabled", "SetShown", "SetWanted", "WriteFormPosFile", "ReadFormPosFile",
    "LoadHelpRtfEx", "ShowHelpTopic", "ShowHelpViewer", "ShowDocument", "QLatin1String", "QRegularExpression",
    "QColor", "QFont", "fromLatin1", "fromUtf8", "qputenv", "qgetenv", "setenv", "fprintf", "printf", "snprintf",
    "AppendLogLine", "AppendAccessLog", "AppendErrorLog", "static_assert", "assert", "Q_ASSERT", "setSuffixName",
    "if", "while", "switch", "save", "load", "QImage", "QPixmap", "QIcon", "bitmap", "SetFileExt", "AddExtIfMissing",
    "MapFontFamily", "ShowActivationItems", "defaultOf", "append", "ShowMsg", "colour", "SetDocFont",
    "MakeKey", "GetArchiveFilePath", "SaveImageFile", "LoadImageFile",
}

# Calls that show only some of their text arguments (the others are file
# extensions, filters or names).
SHOWN_ARGS = {"ChooseFileDialog": (0, 1), "ChooseFileName": (0, 1), "AskStandardFileName": (0, 1, 2)}


COMPONENT_WORDS = ("LABEL", "TABSHEET", "MENUITEM", "PANEL", "BITBTN", "BUTTON", "CHECKBOX", "GROUPBOX",
                   "RADIOGROUP", "STRINGGRID", "JVS", "COMBOBOX", "EDIT")

# The stock words put into the captions written with placeholders.
PLACEHOLDERS = {b"{Pl}": (b"Pannelli", b"Profili"), b"{Sg}": (b"Pannello", b"Profilo"),
                b"{pl}": (b"pannelli", b"profili"), b"{sg}": (b"pannello", b"profilo")}


def expand(text):
    """A list of items written as one text ("a|b|c|") gives its items.
    The texts a caption with stock-word placeholders gives: one per mode.
    "{W}"/"{w}" stand for the word as shown; only the phrase around it is
    translated."""
    if b"|" in text:
        return [x for part in text.split(b"|") if part.strip() for x in expand(part)]
    if b"{W}" in text or b"{w}" in text:
        return [p for p in re.split(rb"\{[Ww]\}", text) if p]
    if not any(k in text for k in PLACEHOLDERS):
        return [text]
    out = []
    for mode in (0, 1):
        t = text
        for k, v in PLACEHOLDERS.items():
            t = t.replace(k, v[mode])
        out.append(t)
    return out


STOCK_WORDS = {"PanelWordPl": b"{Pl}", "PanelWordSg": b"{Sg}", "PanelWordPlArt": b"i {Pl}", "PanelWordPlOf": b"dei {Pl}"}
_LIT = r'"(?:\\.|[^"\\\n])*"'
_WORD = r"(?:[A-Za-z_]\w*\.)?PanelWord(?:PlArt|PlOf|Pl|Sg)\b"
JOIN_PART = "%s|%s" % (_LIT, _WORD)
JOINED = re.compile(r"(?:%s)(?:\s*\+\s*(?:%s))+" % (JOIN_PART, JOIN_PART))


def unescape(body):
    """The bytes of a C++ string literal body (the sources spell non-ASCII
    letters as \\x escapes of their Windows-1252 bytes)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            if n == "x":
                m = re.match(r"[0-9A-Fa-f]{1,2}", body[i + 2:])
                out.append(int(m.group(0), 16))
                i += 2 + len(m.group(0))
                continue
            out += {"n": b"\n", "t": b"\t", "r": b"\r", "0": b"\0"}.get(n, n.encode("latin-1"))
            i += 2
            continue
        out += c.encode("cp1252", errors="replace")
        i += 1
    return bytes(out)


class Literal:
    def __init__(self, text, path, line, call, arg, in_braces, before=b"", after=b""):
        self.text, self.path, self.line, self.call, self.arg, self.in_braces = text, path, line, call, arg, in_braces
        # The texts the code puts right before and after the translation
        # (a literal, or a placeholder of the stock word as shown).
        self.before, self.after = before, after
        # Outside a translating call: the literal is a piece of a text built
        # with "+", or one of the texts a "?:" chooses from.
        self.built = self.chosen = False


# A literal joined to other text, or chosen by a condition.
JOIN_AFTER = re.compile(r"\s*\+(?![+=])")
JOIN_BEFORE = re.compile(r"(?<![+])\+=?\s*$")
CHOICE_BEFORE = re.compile(r"(?:\?|(?<!:):(?!:))\s*$")


# The stock word as shown, joined to a translation: it stands for the English
# word in both modes.
_SHOWN_WORD = r"(?:[A-Za-z_]\w*\.)*PanelWord(?:Plural|PluralArt)?\b"
_CALLS = "|".join(sorted((k for k in TRANSLATING if TRANSLATING[k] is None), key=len, reverse=True))
AFTER_CALL = re.compile(r"\s*\)\s*\+\s*(%s|%s)" % (_LIT, _SHOWN_WORD))
BEFORE_CALL = re.compile(r"(%s|%s)\s*\+\s*(?:%s)\(\s*$" % (_LIT, _SHOWN_WORD, _CALLS))


def added_texts(src, start, end):
    """The texts joined right before and after a translating call whose only
    argument is the literal between start and end."""
    before = after = b""
    m = AFTER_CALL.match(src, end)
    if m:
        after = stock_or_literal(m.group(1))
    m = BEFORE_CALL.search(src, max(0, start - 200), start)
    if m:
        before = stock_or_literal(m.group(1))
    return before, after


def stock_or_literal(part):
    if part.startswith('"'):
        return unescape(part[1:-1])
    return b"{W}" if "Plural" in part else b"{w}"


def scan_file(path, rel):
    """Every string literal of the file (adjacent ones joined) with the
    innermost call it is an argument of and the argument's number."""
    with open(path, encoding="utf-8", errors="replace") as f:
        src = f.read()
    n = len(src)
    i = 0
    line = 1
    stack = []  # ("(", name, arg) or ("{", None, 0) or ("[", None, 0)
    last_token = ""
    literals = []
    pending = None  # [bytes, line, ctx]
    while i < n:
        c = src[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if c in " \t\r":
            i += 1
            continue
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += src.count("\n", i, j)
            i = j
            continue
        if c == "#" and (i == 0 or src[i - 1] == "\n"):
            # Preprocessor line (an #include's file name is no text).
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if c == "'":
            m = re.match(r"'(\\.|[^'\\])*'", src[i:])
            i += len(m.group(0)) if m else 1
            last_token = "'"
            continue
        if c == '"' or (c == "R" and src.startswith('R"', i)) or (c in "uUL8" and re.match(r'(u8|u|U|L)R?"', src[i:])):
            m = re.match(r'(u8|u|U|L)?R"([^(]*)\(', src[i:])
            if m:
                end = src.find(")" + m.group(2) + '"', i + len(m.group(0)))
                body = src[i + len(m.group(0)):end]
                data = body.encode("cp1252", errors="replace")
                j = end + len(m.group(2)) + 2
            else:
                k = src.index('"', i)
                m2 = re.match(r'"((?:\\.|[^"\\\n])*)"', src[k:])
                data = unescape(m2.group(1))
                j = k + len(m2.group(0))
            if pending is not None and last_token == '"':
                pending[0] += data
                pending[4] = j
            else:
                if pending is not None:
                    literals.append(pending)
                top = stack[-1] if stack else ("", None, 0)
                pending = [data, line, (top[1] if top[0] == "(" else None, top[2], any(s[0] == "{" for s in stack)), i, j]
            line += src.count("\n", i, j)
            i = j
            last_token = '"'
            continue
        if pending is not None and last_token == '"':
            literals.append(pending)
            pending = None
        m = re.match(r"[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*", src[i:])
        if m:
            last_token = m.group(0)
            i += len(m.group(0))
            continue
        if c == "(":
            name = last_token if re.match(r"[A-Za-z_]", last_token or "") else None
            if name and "::" in name and name != "QObject::tr":
                name = name.split("::")[-1]
            stack.append(("(", name, 0))
        elif c in "{[":
            stack.append((c, None, 0))
        elif c in ")}]":
            if stack:
                stack.pop()
        elif c == "," and stack:
            kind, name, arg = stack[-1]
            stack[-1] = (kind, name, arg + 1)
        elif c == "<" and src.startswith("<<", i):
            last_token = "<<"
            i += 2
            continue
        last_token = c
        i += 1
    if pending is not None:
        literals.append(pending)
    found = [Literal(d, rel, ln, ctx[0], ctx[1], ctx[2]) for d, ln, ctx, _, _ in literals]
    for lit, (_, _, _, start, end) in zip(found, literals):
        if lit.call in TRANSLATING:
            lit.before, lit.after = added_texts(src, start, end)
        else:
            lit.built = bool(JOIN_AFTER.match(src, end) or JOIN_BEFORE.search(src, max(0, start - 20), start))
            lit.chosen = bool(CHOICE_BEFORE.search(src, max(0, start - 20), start))
    # A text joined with the program's own stock word ("Non esistono " +
    # PanelWordPl + " ...") is looked up whole: it becomes one text with a
    # placeholder, and the pieces are no texts of their own.
    starts = {off: k for k, (_, _, _, off, _) in enumerate(literals)}
    drop = set()
    for m in JOINED.finditer(src):
        parts = re.findall(JOIN_PART, m.group(0))
        if all(p.startswith('"') for p in parts) or not any(p.startswith('"') for p in parts):
            continue
        text = b""
        first = None
        for p in parts:
            if p.startswith('"'):
                text += unescape(p[1:-1])
                k = starts.get(m.start() + m.group(0).find(p))
                if k is not None:
                    drop.add(k)
                    first = k if first is None else first
            else:
                text += STOCK_WORDS[p.split(".")[-1]]
        if first is not None:
            lit = found[first]
            found.append(Literal(text, rel, lit.line, lit.call, lit.arg, lit.in_braces))
    return [f for k, f in enumerate(found) if k not in drop]


def has_letter(b):
    return any(ch in LETTERS for ch in b)


def looks_like_name(b):
    """Object names, keys, file names, format strings: no blank and either an
    underscore, a dot, a path sign or an inner capital after a small letter."""
    s = b.decode("cp1252", errors="replace")
    if " " in s.strip():
        return False
    if re.search(r"[_/\\%]", s) or re.fullmatch(r"[\w.-]*\.[A-Za-z0-9]{1,4}", s):
        return True
    if re.search(r"[a-z][A-Z]", s) and not re.search(r"[àèéìòù]", s):
        return True
    # Component and handler names ("Label1", "Edit12", "Ordina1p"), keys
    # ("Ctrl+G", "F10") and component words, which the program never collects.
    if re.search(r"[0-9+]", s) or s.endswith("Click"):
        return True
    if any(w in s.upper() for w in COMPONENT_WORDS):
        return True
    return False


def looks_like_markup(b):
    """Style sheets, style properties and HTML, which are no captions."""
    s = b.decode("cp1252", errors="replace")
    return bool(re.search(r"</?[a-z]+[ >]|\{[^}]*:[^}]*\}|rgb\(|^\s*[a-z]+(-[a-z]+)+(:|$)", s))


def normalise(b):
    while b" & " in b:
        b = b.replace(b" & ", b" ")
    b = b.replace(b"&", b"")
    return re.sub(rb" +", b" ", b)


def split_text(b):
    """The leading non-letters, the core and the trailing non-letters of a
    text, split as the program splits it before the look-up."""
    n = len(b)
    s = 0
    while s + 1 < n and b[s] not in LETTERS:
        s += 1
    e = n
    while e > s and b[e - 1] not in LETTERS:
        e -= 1
    return b[:s], b[s:e], b[e:]


def split_core(b):
    return split_text(b)[1]


TOKEN = re.compile(rb"[A-Za-z0-9\xC0-\xFF]+")


def repeated_words(dictionary, lit):
    """The words the English entry of a translated text repeats from what the
    code puts next to the translation: the text's own leading and trailing
    non-letters ("... di 90\xB0" is looked up as "... di" and gets " 90\xB0"
    back) and the literal or stock word joined before or after the call. An
    English entry "Rotate the Panel by 90" would be shown "Rotate the Panel by
    90 90\xB0"."""
    entry = dictionary.lookup(lit.text)
    if entry is None or entry is True or not entry[1]:
        return []
    prefix, _, suffix = split_text(normalise(lit.text))
    english = TOKEN.findall(entry[1])
    if not english:
        return []
    found = []
    for mode in (0, 1):
        after = TOKEN.findall(stock_words_shown(dictionary, suffix + lit.after, mode))
        before = TOKEN.findall(stock_words_shown(dictionary, lit.before + prefix, mode))
        if after and after[0].upper() == english[-1].upper():
            found.append(after[0])
        if before and before[-1].upper() == english[0].upper():
            found.append(before[-1])
    return sorted(set(found))


def stock_words_shown(dictionary, text, mode):
    """The text with the placeholders of the stock word as shown replaced by
    the English word of the mode."""
    for key, words in ((b"{W}", (b"Pannelli", b"Profili")), (b"{w}", (b"Pannello", b"Profilo"))):
        if key in text:
            entry = dictionary.lookup(words[mode])
            text = text.replace(key, entry[1] if entry not in (None, True) and entry[1] else words[mode])
    return text


KEY_MAP = {0xE0: ord("a"), 0xE8: ord("e"), 0xE9: ord("e"), 0xEC: ord("i"), 0xF2: ord("o"), 0xF9: ord("u")}


def make_key(b):
    out = bytearray()
    for ch in b:
        ch = KEY_MAP.get(ch, ch)
        if 97 <= ch <= 122:
            ch -= 32
        if 65 <= ch <= 90:
            out.append(ch)
    return bytes(out)


def load_dictionary(path):
    entries = []
    with open(path, "rb") as f:
        for raw in f.read().split(b"\n")[:4200]:
            raw = raw.rstrip(b"\r")
            fields = [x.strip() for x in raw.split(b"|")]
            if fields and fields[-1] == b"" and raw.endswith(b"|"):
                fields = fields[:-1]
            fields += [b""] * (6 - len(fields))
            entries.append(fields)
    return entries


class Dictionary:
    def __init__(self, path):
        self.entries = load_dictionary(path)
        self.exact = {}
        self.keyed = {}
        for e in self.entries:
            self.exact.setdefault(e[0], e)
            self.keyed.setdefault(make_key(e[0]), e)

    def lookup(self, text):
        """The entry the program would use for the text, None when there is none,
        True when the text needs none (no letter)."""
        core = split_core(normalise(text))
        if not core or not has_letter(core):
            return True
        return self.exact.get(core) or self.keyed.get(make_key(core))


def load_allow(path):
    """The texts that stay as they are in every language (UTF-8, one a line,
    "#" starts a comment line). A line "src/...cpp|text" keeps the text as it
    is in that source file only (a file name or a technical line built there);
    those lines are kept under their (file, text) pair."""
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as f:
        return load_allow_lines(f)


def load_allow_lines(lines):
    allow = set()
    for line in lines:
        line = line.rstrip("\r\n")
        if line and not line.startswith("#"):
            if line.startswith("src/") and "|" in line:
                place, text = line.split("|", 1)
                allow.add((place, text.encode("cp1252")))
            else:
                allow.add(line.encode("cp1252"))
    return allow


def is_ui_file(rel):
    return "/ui/" in rel


def source_literals(root):
    """Every string literal of the sources of src/, with the file's path
    relative to the root."""
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for fn in sorted(files):
            if not fn.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, root)
            for lit in scan_file(path, rel):
                yield rel, lit


def shown_texts(root):
    """The literals of src/ that reach the user."""
    found = []
    for rel, lit in source_literals(root):
        if not has_letter(lit.text):
            continue
        call = lit.call
        if call in TRANSLATING:
            args = TRANSLATING[call]
            if args is not None and lit.arg not in args:
                continue
        elif not is_ui_file(rel) or call in NEVER_SHOWN or looks_like_name(lit.text):
            continue
        elif call in SHOWN_ARGS and lit.arg not in SHOWN_ARGS[call]:
            continue
        elif b"*." in lit.text or len(lit.text.strip()) <= 1 or looks_like_markup(lit.text):
            continue  # file filters, one-letter codes
        for text, before, after in expand_around(lit.text, lit.before, lit.after):
            found.append(Literal(text, lit.path, lit.line, call, lit.arg, lit.in_braces, before, after))
    return found


def untranslated_texts(root, dictionary):
    """The literals of src/ that are shown without passing through a
    translating call although the dictionary has them: pieces of a text built
    with "+" outside any translating call (a page's label, a caption put
    together for a control or a drawing), and the texts a condition chooses
    for a control (ToQ(bar ? "..." : "...")), which are set after the window
    has translated its controls."""
    found = []
    for rel, lit in source_literals(root):
        if lit.call in TRANSLATING or lit.call in NEVER_SHOWN or not has_letter(lit.text):
            continue
        if not (lit.built or (lit.chosen and lit.call in SHOWN)):
            continue
        if len(split_core(lit.text)) <= 1 or looks_like_name(lit.text.strip()) or looks_like_markup(lit.text):
            continue  # one-letter codes, names
        for text in expand(lit.text):
            core = split_core(normalise(text))
            entry = dictionary.lookup(text)
            if entry not in (None, True) and entry[1] and make_key(entry[1]) != make_key(core):
                found.append(Literal(text, lit.path, lit.line, lit.call, lit.arg, lit.in_braces))
    return found


# The last sentence of a question: an Italian one opens with a word that asks
# ("Vuoi ...", ". Lo visualizzo", ". Continuo") or ends with "?"; an English
# one opens with an auxiliary or a question word ("Do you ...", "Shall I ...",
# "Are you ..."; not "Do not ..." nor "How to ...").
_LAST = rb"(?:^|[.!:;]\s+)"
IT_QUESTION = re.compile(_LAST + rb"(?:Vuoi|Vuole|Volete|Desideri|Desidera|Devo|Posso|Sei sicur[oa]|Siete sicur[ie]|"
                         rb"Lo visualizzo|Lo apro|Continuo|Procedo)\b[^.!:;]*$|\?\s*$")
EN_QUESTION = re.compile(_LAST + rb"(?:Do(?! not\b)|Does|Did|Shall|Should|Are|Is|Can|Could|Would|Will|Was|Were|Have you|"
                         rb"Has|May I|Which|What|Why|Where|Who|Whose|How (?!to\b))\b[^.!:;]*$")


def is_question(italian, english):
    return bool(IT_QUESTION.search(italian) or EN_QUESTION.search(english))


def unmarked_questions(dictionary, texts):
    """The entries whose text asks a question but whose English, as shown,
    ends without a question mark ("... created. Shall I show it"), and the
    shown texts that would get two marks (the code already puts the mark
    after the translation). The mark belongs in the English entry unless
    the code puts it after the entry's text (" Continuo ?")."""
    supplied = set()
    found = []
    for lit in texts:
        entry = dictionary.lookup(lit.text)
        if entry is None or entry is True or not entry[1]:
            continue
        suffix = split_text(normalise(lit.text))[2] + lit.after
        if b"?" in suffix:
            supplied.add(id(entry))
            if entry[1].rstrip().endswith(b"?"):
                found.append((entry, "two question marks (%s:%d)" % (lit.path, lit.line)))
    for entry in dictionary.entries:
        italian, english = entry[0], entry[1]
        if english and is_question(italian, english) and not english.rstrip().endswith(b"?") \
                and id(entry) not in supplied:
            found.append((entry, "a question without its question mark"))
    return found


# The calls that ask the user (yes / no, OK / no, or with "Annulla"), and
# the helpers that pass their text on to one.
QUESTION_CALLS = (
    "ConfirmYes", "ConfirmYesTr", "ConfirmYesTrDetail", "ConfirmYesTrWrap", "ConfirmOkTr", "ConfirmOkTrWrap", "ConfirmOk",
    "AskQuestion", "Question", "AskSaveList", "AskSaveChangesQuestion", "Confirm",
)
QUESTION_CALL = re.compile(r"(?<![\w.:>])(?:(?:[A-Za-z_]\w*(?:\.|->|::))*)(%s)\s*\(" % "|".join(QUESTION_CALLS))
_SKIP = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"(?:_cp)?|\'(?:\\.|[^\'\\\n])*\'', re.S)


def call_arguments(src, start):
    """The literals (as bytes) among the arguments of the call whose "(" is
    at start, up to its closing bracket."""
    depth = 0
    i = start
    literals = []
    while i < len(src):
        m = _SKIP.match(src, i)
        if m:
            if m.group(0).startswith('"'):
                body = m.group(0)
                body = body[1:body.rindex('"')]
                literals.append(unescape(body))
            i = m.end()
            continue
        c = src[i]
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return literals
        i += 1
    return literals


def unmarked_asked_questions(root):
    """The questions put to the user whose text, as the code writes it, has
    no question mark: every call that asks, with a text of letters among its
    literals and none carrying the mark. The mark goes at the end of what
    the call shows: in the translated text ("... Continuo?") or in the
    detail joined to it (" \"" + name + "\"?"); the English entry then
    ends without one, the program putting the mark after the translation."""
    found = []
    for dirpath, _, files in os.walk(os.path.join(root, "src")):
        for fn in sorted(files):
            if not fn.endswith(".cpp"):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                src = f.read()
            # Comments and literals are stepped over while looking for calls.
            i = 0
            while i < len(src):
                m = _SKIP.match(src, i)
                if m:
                    i = m.end()
                    continue
                m = QUESTION_CALL.match(src, i)
                if not m:
                    i += 1
                    continue
                literals = call_arguments(src, m.end() - 1)
                texts = [t for t in literals if has_letter(t)]
                if texts and not any(b"?" in t for t in literals):
                    line = src.count("\n", 0, i) + 1
                    found.append((rel, line, texts[0]))
                i = m.end()
    return found


def expand_around(text, before, after):
    """The texts of expand with what is put before and after each: the
    texts around a "{W}" / "{w}" get the stock word as shown next to them."""
    if b"|" in text or not (b"{W}" in text or b"{w}" in text):
        return [(t, before, after) for t in expand(text)]
    pieces = re.split(rb"(\{[Ww]\})", text)
    out = []
    for k in range(0, len(pieces), 2):
        if pieces[k]:
            out.append((pieces[k], pieces[k - 1] if k else before, pieces[k + 1] if k + 1 < len(pieces) else after))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--missing", action="store_true")
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    dictionary = Dictionary(os.path.join(a.root, "share", "Dizionario.dat"))
    allow = load_allow(os.path.join(a.root, "scripts", "dictionary_allow.txt"))
    texts = shown_texts(a.root)
    missing = {}
    for lit in texts:
        core = split_core(normalise(lit.text))
        if core in allow or lit.text in allow:
            continue
        entry = dictionary.lookup(lit.text)
        if entry is True:
            continue
        if entry is None or not entry[1]:
            missing.setdefault(core, []).append(lit)
    untranslated = [lit for lit in untranslated_texts(a.root, dictionary)
                    if (lit.path, split_core(normalise(lit.text))) not in allow]
    repeats = []
    for lit in texts:
        words = repeated_words(dictionary, lit)
        if words:
            repeats.append((lit, dictionary.lookup(lit.text)[1], words))
    questions = unmarked_questions(dictionary, texts)
    asked = unmarked_asked_questions(a.root)
    out = sys.stdout.buffer
    if a.list:
        for lit in texts:
            out.write(b"%s:%d\t%s\t%s\n" % (lit.path.encode(), lit.line, (lit.call or "{}").encode(), lit.text))
    if a.missing or a.check:
        for core in sorted(missing, key=lambda k: (k.upper(), k)):
            if a.check:
                places = ", ".join("%s:%d" % (l.path, l.line) for l in missing[core][:3])
                out.write(b"%s\t(%s)\n" % (core, places.encode()))
            else:
                out.write(core + b"|\r\n")
        if a.check:
            out.write(b"%d texts shown to the user have no English entry in share/Dizionario.dat\n" % len(missing))
    if a.check:
        for lit, english, words in repeats:
            out.write(b"%s -> %s repeats %s put next to it by the code (%s:%d)\n"
                      % (lit.text, english, b", ".join(words), lit.path.encode(), lit.line))
        if repeats:
            out.write(b"%d English entries repeat a word the code adds to the translation\n" % len(repeats))
        for lit in untranslated:
            out.write(b"%s\tshown without translation (%s:%d)\n" % (lit.text, lit.path.encode(), lit.line))
        if untranslated:
            out.write(b"%d texts the dictionary translates are shown without passing through Translate\n"
                      % len(untranslated))
        for entry, why in questions:
            out.write(b"%s|%s: %s\n" % (entry[0], entry[1], why.encode()))
        if questions:
            out.write(b"%d English questions read wrong\n" % len(questions))
        for rel, line, text in asked:
            out.write(b"%s\tasked without a question mark (%s:%d)\n" % (text, rel.encode(), line))
        if asked:
            out.write(b"%d questions are asked without a question mark\n" % len(asked))
    return 1 if a.check and (missing or repeats or untranslated or questions or asked) else 0


if __name__ == "__main__":
    sys.exit(main())
