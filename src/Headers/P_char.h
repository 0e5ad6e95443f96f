// Owned 8-bit (Latin-1) texts and the handful of free text helpers the whole game uses.
#ifndef ORVANTIS_HEADERS_P_CHAR_H
#define ORVANTIS_HEADERS_P_CHAR_H

// 0 <-> 1; any other value is left as it is.
void switchbool(bool& b);
void switchbool(char& b);
void switchbool(int& b);

// Decimal text of n (a leading '-' for negative numbers), new[]-allocated.
char* intchar(int n);
// a followed by b; a and b are released with delete[] (they must come from new[]). Null counts as empty.
char* concatenation(char* a, char* b);
// a followed by b, leaving out a leading blank of a; a and b untouched. Result new[]-allocated.
char* constconcatenation(char* a, char* b);
char* constconcatenation(const char* a, const char* b);
// Same length and same bytes (null counts as empty).
bool charcmp(char* a, char* b);
bool charcmp(const char* a, const char* b);
// The bilingual pick: the French text when langue is 1 (reglages::LANGUE_FRANCAIS), the English
// one for any other value; the game passes reglages::Langue(), or 0 where a text is always English.
char* retourneur(char* francais, char* anglais, int langue);
const char* retourneur(const char* francais, const char* anglais, int langue);

class P_char {
 public:
  char* texte;

  P_char();
  P_char(char* t);
  P_char(const char* t);
  P_char(int n);
  P_char(const P_char& o);
  P_char(P_char&& o) noexcept;
  ~P_char();

  P_char& operator=(const P_char& o);
  P_char& operator=(P_char&& o) noexcept;
  P_char& operator=(char* t);
  P_char& operator=(const char* t);
  P_char& operator=(int n);

  // constconcatenation(texte, t): a leading blank of the current text is dropped.
  P_char& operator+=(char* t);
  P_char& operator+=(const char* t);
  P_char& operator+=(int n);  // appends the decimal text (plain append)

  // Appends to this object's own text (no blank dropped) and returns a copy of the result.
  P_char operator+(char* t);
  P_char operator+(const char* t);
  P_char operator+(int n);

  char* retournertexte();
  const char* retournertexte() const;
  // Never null: "" when there is no text yet.
  const char* c_str() const { return texte ? texte : ""; }

 private:
  void remplacer(const char* t);
  void ajouter(const char* t);
};

#endif
