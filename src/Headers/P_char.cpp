/*
 * Builds zero-terminated texts on the heap and wraps them in a class that owns its buffer. The
 * helpers copie and joindre read null as empty text and return a new[] buffer, which is why every
 * release here is a delete[]. Copying a P_char duplicates the text, while moving hands the buffer
 * over and leaves null behind, a state the other members accept.
 */
#include "P_char.h"

#include <cstdio>
#include <cstring>

namespace {
char* copie(const char* t) {
  if (!t) t = "";
  std::size_t n = std::strlen(t);
  char* r = new char[n + 1];
  std::memcpy(r, t, n + 1);
  return r;
}
char* joindre(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  std::size_t na = std::strlen(a), nb = std::strlen(b);
  char* r = new char[na + nb + 1];
  std::memcpy(r, a, na);
  std::memcpy(r + na, b, nb + 1);
  return r;
}
}  // namespace

void switchbool(bool& b) { b = !b; }
void switchbool(char& b) {
  if (b == 0)
    b = 1;
  else if (b == 1)
    b = 0;
}
void switchbool(int& b) {
  if (b == 0)
    b = 1;
  else if (b == 1)
    b = 0;
}

char* intchar(int n) {
  char tampon[16];
  // 16 bytes are enough for a 32-bit int: the longest text, "-2147483648", takes 11 characters and
  // the terminator.
  std::snprintf(tampon, sizeof tampon, "%d", n);
  return copie(tampon);
}

// Each argument is released here, so a and b must be two different buffers, and the caller must
// not use either afterwards.
char* concatenation(char* a, char* b) {
  char* r = joindre(a, b);
  delete[] a;
  delete[] b;
  return r;
}

char* constconcatenation(const char* a, const char* b) {
  // Only one blank is skipped: two blanks and "x" joined to "y" give one blank and "xy". The step
  // moves the local pointer, so the caller's own pointer can still be released.
  if (a && a[0] == ' ') ++a;
  return joindre(a, b);
}
char* constconcatenation(char* a, char* b) {
  return constconcatenation(static_cast<const char*>(a), static_cast<const char*>(b));
}

bool charcmp(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  return std::strcmp(a, b) == 0;
}
bool charcmp(char* a, char* b) { return charcmp(static_cast<const char*>(a), static_cast<const char*>(b)); }

char* retourneur(char* francais, char* anglais, int langue) { return langue == 1 ? francais : anglais; }
const char* retourneur(const char* francais, const char* anglais, int langue) {
  return langue == 1 ? francais : anglais;
}

// ---- P_char ----
P_char::P_char() : texte(copie("")) {}
P_char::P_char(char* t) : texte(copie(t)) {}
P_char::P_char(const char* t) : texte(copie(t)) {}
P_char::P_char(int n) : texte(intchar(n)) {}
P_char::P_char(const P_char& o) : texte(copie(o.texte)) {}
P_char::P_char(P_char&& o) noexcept : texte(o.texte) { o.texte = nullptr; }
P_char::~P_char() { delete[] texte; }

void P_char::remplacer(const char* t) {
  char* nouveau = copie(t);  // copy first: t may be our own text
  delete[] texte;
  texte = nouveau;
}
void P_char::ajouter(const char* t) {
  // Joined before the old buffer is released, because t may point into this object's own text.
  char* nouveau = joindre(texte, t);
  delete[] texte;
  texte = nouveau;
}

P_char& P_char::operator=(const P_char& o) {
  if (this != &o) remplacer(o.texte);
  return *this;
}
P_char& P_char::operator=(P_char&& o) noexcept {
  if (this != &o) {
    delete[] texte;
    texte = o.texte;
    o.texte = nullptr;
  }
  return *this;
}
P_char& P_char::operator=(char* t) {
  remplacer(t);
  return *this;
}
P_char& P_char::operator=(const char* t) {
  remplacer(t);
  return *this;
}
P_char& P_char::operator=(int n) {
  delete[] texte;
  texte = intchar(n);
  return *this;
}

P_char& P_char::operator+=(const char* t) {
  // Goes through constconcatenation, unlike the int overload: " a" += "5" gives "a5", while " a"
  // += 5 gives " a5".
  char* nouveau = constconcatenation(static_cast<const char*>(texte), t);
  delete[] texte;
  texte = nouveau;
  return *this;
}
P_char& P_char::operator+=(char* t) { return *this += static_cast<const char*>(t); }
P_char& P_char::operator+=(int n) {
  char* nombre = intchar(n);
  ajouter(nombre);
  delete[] nombre;
  return *this;
}

// The left operand itself changes, so a bare statement such as `nom + "1";` is enough to append,
// and using + twice on one object appends twice.
P_char P_char::operator+(const char* t) {
  ajouter(t);
  return *this;
}
P_char P_char::operator+(char* t) { return *this + static_cast<const char*>(t); }
P_char P_char::operator+(int n) {
  *this += n;
  return *this;
}

// Hands out the internal buffer, still owned by the object: the next change of text invalidates
// it, and it is null after a move.
char* P_char::retournertexte() { return texte; }
const char* P_char::retournertexte() const { return texte; }
