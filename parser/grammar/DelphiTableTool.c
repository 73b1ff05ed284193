/* The table tool: compiled together with the parser that bison generated from the Delphi grammar, it
 * writes that parser's LALR(1) tables and one action tag per production into the parse table file.
 *
 *   delphi_table_tool <grammar file> <parse table file>
 *
 * Productions are numbered as bison's tables number them: 0 is none, 1 is the accepting production, the
 * grammar's own are 2 to the last. The "rules" count of the file counts entries 0 to the last. A production's tag is its text in the grammar, "lhs: rhs ...": the grammar writes every alternative
 * on a line of its own, and bison records the line of each production. */

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int YYSTYPE;
#define YYSTYPE_IS_DECLARED 1
#define YYDEBUG 1
static int yylex(YYSTYPE* value);
static void yyerror(const char* message);

#include "DelphiGrammar.c"

static int yylex(YYSTYPE* value) {
  (void)value;
  return 0;
}
static void yyerror(const char* message) { (void)message; }

#define MAX_LINES 8192
#define MAX_LINE 1024

static char lines[MAX_LINES][MAX_LINE];
static int lineCount = 0;

static int ReadGrammar(const char* path) {
  FILE* in = fopen(path, "r");
  if (in == NULL) return -1;
  while (lineCount < MAX_LINES && fgets(lines[lineCount], MAX_LINE, in) != NULL) ++lineCount;
  fclose(in);
  return 0;
}

/* The right-hand side written on a grammar line: after its ":" or "|", blanks collapsed. */
static int RightHandSide(int line, char* out, size_t size) {
  const char* s;
  size_t n = 0;
  int blank = 0;
  if (line < 1 || line > lineCount) return -1;
  s = lines[line - 1];
  while (*s == ' ' || *s == '\t') ++s;
  if (*s != ':' && *s != '|') return -1;
  ++s;
  while (*s == ' ' || *s == '\t') ++s;
  for (; *s != '\0' && *s != '\n' && *s != '\r'; ++s) {
    if (*s == ' ' || *s == '\t') {
      blank = 1;
      continue;
    }
    if (blank && n + 1 < size) out[n++] = ' ';
    blank = 0;
    if (n + 1 < size) out[n++] = *s;
  }
  out[n] = '\0';
  return n > 0 ? 0 : -1;
}

static void WriteArray(FILE* out, const char* name, const void* data, int count, int elementSize, int isSigned) {
  int i;
  fprintf(out, "%s %d\n", name, count);
  for (i = 0; i < count; ++i) {
    long value;
    const unsigned char* p = (const unsigned char*)data + (size_t)i * (size_t)elementSize;
    if (elementSize == 1) value = isSigned ? (long)*(const signed char*)p : (long)*p;
    else if (elementSize == 2) value = isSigned ? (long)*(const short*)p : (long)*(const unsigned short*)p;
    else value = (long)*(const int*)p;
    fprintf(out, "%ld%c", value, (i % 20 == 19 || i + 1 == count) ? '\n' : ' ');
  }
}

#define WRITE(out, name, array, count) \
  WriteArray(out, name, array, count, (int)sizeof(array[0]), ((__typeof__(array[0]))-1 < 0))

int main(int argc, char** argv) {
  FILE* out;
  int rule;
  int symbol;
  if (argc != 3) {
    fprintf(stderr, "usage: %s <grammar file> <parse table file>\n", argv[0]);
    return 2;
  }
  if (ReadGrammar(argv[1]) != 0) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  out = fopen(argv[2], "wb");
  if (out == NULL) {
    fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  fprintf(out, "Tarnwick LALR(1) tables 1\n");
  fprintf(out, "final %d\nlast %d\ntokens %d\nnonterminals %d\nstates %d\nrules %d\n", (int)YYFINAL, (int)YYLAST,
          (int)YYNTOKENS, (int)YYNNTS, (int)YYNSTATES, (int)YYNRULES + 1);
  fprintf(out, "pact_ninf %d\ntable_ninf %d\n", (int)YYPACT_NINF, (int)YYTABLE_NINF);
  WRITE(out, "translate", yytranslate, (int)(sizeof yytranslate / sizeof yytranslate[0]));
  WRITE(out, "pact", yypact, (int)YYNSTATES);
  WRITE(out, "defact", yydefact, (int)YYNSTATES);
  WRITE(out, "pgoto", yypgoto, (int)YYNNTS);
  WRITE(out, "defgoto", yydefgoto, (int)YYNNTS);
  WRITE(out, "table", yytable, (int)YYLAST + 1);
  WRITE(out, "check", yycheck, (int)YYLAST + 1);
  WRITE(out, "r1", yyr1, (int)YYNRULES + 1);
  WRITE(out, "r2", yyr2, (int)YYNRULES + 1);
  fprintf(out, "names %d\n", (int)(YYNTOKENS + YYNNTS));
  for (symbol = 0; symbol < YYNTOKENS + YYNNTS; ++symbol) fprintf(out, "%s\n", yytname[symbol]);
  fprintf(out, "tags %d\n", (int)YYNRULES + 1);
  /* Entry 0 is no production; entry 1 is the accepting one, which no action reduces. */
  fprintf(out, "-\n$accept: goal $end\n");
  for (rule = 2; rule <= YYNRULES; ++rule) {
    char rhs[MAX_LINE];
    if (RightHandSide(yyrline[rule], rhs, sizeof rhs) != 0) {
      fprintf(stderr, "%s:%d: production %d is not on a line of its own\n", argv[1], (int)yyrline[rule], rule);
      fclose(out);
      remove(argv[2]);
      return 1;
    }
    fprintf(out, "%s: %s\n", yytname[yyr1[rule]], rhs);
  }
  fprintf(out, "end\n");
  if (fclose(out) != 0) {
    remove(argv[2]);
    return 1;
  }
  return 0;
}
