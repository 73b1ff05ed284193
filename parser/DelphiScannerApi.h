#pragma once
/* The C interface of the flex scanner of Delphi source (DelphiScanner.l, compiled as C).
 *
 * The scanner's DFA is loaded at run time from its table file; the tables are shared by every
 * scanner and may be loaded or freed only while no scanner exists. A scanner scans a buffer in
 * place and writes into it while it scans: hand it a private copy and read token text elsewhere.
 * No function exits the process: flex's fatal errors come back as failures with their text. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Token numbers that twdelphi_scanner_scan hands out besides those of the scanner's rules. */
enum {
  TWDELPHI_EOF = -1,     /* end of the input, or of the program ("end" ".") */
  TWDELPHI_INVALID = -3, /* a character that begins no token */
  TWDELPHI_FAILED = -4   /* the scanner failed; the message says why */
};

typedef struct TwDelphiScanner TwDelphiScanner;

/* One token: its number and its span, as byte offsets into the scanned buffer. */
typedef struct TwDelphiLexeme {
  int token;
  size_t start;
  size_t length;
} TwDelphiLexeme;

/* Loads the tables from the bytes of a table file, replacing the tables loaded before. The bytes
 * must have been checked to be this scanner's table file: flex's loader trusts them. Answers 0, or
 * -1 with the reason in message (no tables are loaded then). */
int twdelphi_scanner_load_tables(const void* data, size_t size, char* message, size_t messageSize);
/* Frees the tables; answers -1 (and frees nothing) while a scanner exists. */
int twdelphi_scanner_free_tables(void);
int twdelphi_scanner_tables_loaded(void);

/* A scanner over buffer[0, length), which must be followed by two NUL bytes (buffer[length] and
 * buffer[length + 1]). NULL with the reason in message when no tables are loaded or it fails. */
TwDelphiScanner* twdelphi_scanner_create(char* buffer, size_t length, char* message, size_t messageSize);
/* The next tokens, at most capacity of them, into lexemes; the answer is their number (at least 1
 * for a capacity of 1 or more), or TWDELPHI_FAILED with the reason in message. A batch ends early
 * after the end of the input (TWDELPHI_EOF, handed out again by every later call) and after an
 * invalid token. A failure after some tokens were scanned is the answer of the next call. */
int twdelphi_scanner_scan(TwDelphiScanner* scanner, TwDelphiLexeme* lexemes, size_t capacity, char* message,
                          size_t messageSize);
void twdelphi_scanner_destroy(TwDelphiScanner* scanner);

#ifdef __cplusplus
}
#endif
