/* The Delphi grammar of declarations. This file is only a table generator: bison turns it into LALR(1)
 * tables, and the table tool writes them with one action tag per production (the production's own
 * text, "lhs: rhs ...") into the parse table file. The parser binds each tag to its grammar action.
 *
 * Declarations become structured nodes; statements, routine bodies, expressions, values and all
 * other text the model never edits are sequences whose productions merge their parts into one token.
 * GOAL_TYPE and GOAL_EXPR are not scanned: the parser feeds one of them first to parse a type text or
 * a constant expression instead of a source file.
 *
 * Every alternative stands on a line of its own: its line is its tag.
 *
 * The expected conflicts are all shift/reduce, resolved by shifting: a directive or hint word after a
 * ";" is read as a directive of the routine, procedural type or property before it (so a field named
 * like a directive cannot follow a method or property in a class, which Delphi forbids anyway),
 * "default" after a property's ";" marks the default property, a procedural type followed by ";" or
 * "=" keeps looking for its calling convention and value, and "external" or "public" after a
 * variable's ";" is that variable's directive. */

%define api.pure full
%define parse.error verbose
%define lr.type lalr
%expect 47

%token IDENT 52 HEXNUM 53 NUMBER 54
%token PLUS 55
%token MINUS 56
%token STAR 57
%token SLASH 58
%token EQ 59
%token LT 60
%token GT 61
%token NE 62
%token LBRACK 63
%token RBRACK 64
%token LPAREN 65
%token RPAREN 66
%token COMMA 67
%token COLON 68
%token SEMI 69
%token DOT 70
%token CARET 71
%token AT 72
%token DOLLAR 73
%token HASH 74
%token LE 75
%token GE 76
%token ASSIGN 77
%token DOTDOT 78
%token LBRACKDOT 79
%token DOTRBRACK 80
%token K_AND 81
%token K_ARRAY 82
%token K_AS 83
%token K_AT 84
%token K_BEGIN 85
%token K_CASE 86
%token K_CLASS 87
%token K_CONST 88
%token K_CONSTRUCTOR 89
%token K_CONTAINS 90
%token K_DESTRUCTOR 91
%token K_DISPINTERFACE 92
%token K_DIV 93
%token K_DO 94
%token K_DOWNTO 95
%token K_ELSE 96
%token K_END 97
%token K_EXCEPT 98
%token K_EXPORTS 99
%token K_FILE 100
%token K_FINALIZATION 101
%token K_FINALLY 102
%token K_FOR 103
%token K_FUNCTION 104
%token K_GOTO 105
%token K_IF 106
%token K_IMPLEMENTATION 107
%token K_IMPLEMENTS 108
%token K_IN 109
%token K_INHERITED 110
%token K_INITIALIZATION 111
%token K_INLINE 112
%token K_INTERFACE 113
%token K_IS 114
%token K_LABEL 115
%token K_LIBRARY 116
%token K_MOD 117
%token K_NIL 118
%token K_NOT 119
%token K_OBJECT 120
%token K_OF 121
%token K_ON 122
%token K_OR 123
%token K_OUT 124
%token K_PACKED 125
%token K_PACKAGE 126
%token K_PROCEDURE 127
%token K_PROGRAM 128
%token K_PROPERTY 129
%token K_RAISE 130
%token K_RECORD 131
%token K_REPEAT 132
%token K_REQUIRES 133
%token K_RESOURCESTRING 134
%token K_SET 135
%token K_SHL 136
%token K_SHR 137
%token K_STRING 138
%token K_THEN 139
%token K_THREADVAR 140
%token K_TO 141
%token K_TRY 142
%token K_TYPE 143
%token K_UNIT 144
%token K_UNTIL 145
%token K_USES 146
%token K_VAR 147
%token K_WHILE 148
%token K_WITH 149
%token K_XOR 150
%token D_ABSOLUTE 151
%token D_ABSTRACT 152
%token D_ASSEMBLER 153
%token D_AUTOMATED 154
%token D_CDECL 155
%token D_DEFAULT 156
%token D_DISPID 157
%token D_DYNAMIC 158
%token D_EXPORT 159
%token D_EXTERNAL 160
%token D_FAR 161
%token D_FORWARD 162
%token D_INDEX 163
%token D_MESSAGE 164
%token D_NAME 165
%token D_NEAR 166
%token D_NODEFAULT 167
%token D_OVERLOAD 168
%token D_OVERRIDE 169
%token D_PASCAL 170
%token D_PRIVATE 171
%token D_PROTECTED 172
%token D_PUBLIC 173
%token D_PUBLISHED 174
%token D_READ 175
%token D_READONLY 176
%token D_REGISTER 177
%token D_REINTRODUCE 178
%token D_RESIDENT 179
%token D_SAFECALL 180
%token D_STDCALL 181
%token D_STORED 182
%token D_VIRTUAL 183
%token D_WRITE 184
%token D_WRITEONLY 185
%token ASM 193 STRING 209
%token GOAL_TYPE 300 GOAL_EXPR 301

%start goal

%%

goal
  : source_file
  | GOAL_TYPE decl_tail
  | GOAL_EXPR value RPAREN
  ;

/* Files and blocks. */
source_file
  : unit_file
  | program_file
  | library_file
  | package_file
  ;

unit_file
  : K_UNIT simple_name heading_end interface_section implementation_section unit_end DOT
  ;
heading_end
  : SEMI
  | hints SEMI
  ;
unit_end
  : K_END
  | K_INITIALIZATION statements K_END
  | K_INITIALIZATION K_END
  | K_FINALIZATION statements K_END
  | K_BEGIN statements K_END
  | K_BEGIN K_END
  ;

program_file
  : program_heading program_block DOT
  | program_block DOT
  ;
program_heading
  : K_PROGRAM simple_name SEMI
  | K_PROGRAM simple_name LPAREN group_items RPAREN SEMI
  ;
library_file
  : K_LIBRARY simple_name SEMI program_block DOT
  ;
program_block
  : uses_clause block
  | block
  ;
block
  : declaration_part compound_statement
  | compound_statement
  ;

package_file
  : package_heading package_end
  | package_heading requires_clause package_end
  | package_heading contains_clause package_end
  | package_heading requires_clause contains_clause package_end
  ;
package_heading
  : K_PACKAGE simple_name SEMI
  ;
package_end
  : K_END DOT
  ;

/* Uses clauses. */
uses_clause
  : K_USES unit_list SEMI
  ;
unit_list
  : unit_ref
  | unit_list COMMA unit_ref
  ;
unit_ref
  : simple_name
  | simple_name K_IN STRING
  ;
requires_clause
  : K_REQUIRES unit_list SEMI
  ;
contains_clause
  : K_CONTAINS unit_list SEMI
  ;

/* Sections and declarations. */
interface_section
  : K_INTERFACE
  | K_INTERFACE uses_clause
  | interface_section interface_declaration
  ;
implementation_section
  : K_IMPLEMENTATION
  | K_IMPLEMENTATION uses_clause
  | implementation_section declaration
  ;
declaration_part
  : declaration
  | declaration_part declaration
  ;
interface_declaration
  : const_section
  | var_section
  | type_section
  | threadvar_section
  | resourcestring_section
  | routine_declaration
  | unknown_definition
  ;
declaration
  : const_section
  | var_section
  | type_section
  | threadvar_section
  | resourcestring_section
  | routine_body
  | unknown_definition
  ;
const_section
  : K_CONST constant
  | const_section constant
  ;
var_section
  : K_VAR variable
  | var_section variable
  ;
threadvar_section
  : K_THREADVAR variable
  | threadvar_section variable
  ;
resourcestring_section
  : K_RESOURCESTRING constant
  | resourcestring_section constant
  ;
type_section
  : K_TYPE type_declaration
  | type_section type_declaration
  ;
constant
  : any_name EQ value SEMI
  | any_name EQ value hints SEMI
  | name_list COLON type_tail
  ;
variable
  : name_list COLON type_tail
  | name_list COLON type D_ABSOLUTE value SEMI
  | name_list COLON type SEMI variable_directive SEMI
  | name_list COLON type variable_directive SEMI
  ;
variable_directive
  : D_EXTERNAL
  | D_EXTERNAL directive_argument
  | D_EXTERNAL external_names
  | D_EXTERNAL directive_argument external_names
  | D_PUBLIC
  | D_PUBLIC external_names
  ;
type_declaration
  : any_name EQ decl_tail
  ;
unknown_definition
  : K_LABEL label_list SEMI
  | K_EXPORTS exports_list SEMI
  ;
label_list
  : label
  | label_list COMMA label
  ;
label
  : any_name
  | NUMBER
  ;
exports_list
  : exports_entry
  | exports_list COMMA exports_entry
  ;
exports_entry
  : qualified_name
  | qualified_name parameter_list
  | exports_entry exports_specifier
  ;
exports_specifier
  : D_NAME value
  | D_INDEX value
  | D_RESIDENT
  ;
name_list
  : any_name
  | name_list COMMA any_name
  ;
member_names
  : simple_name
  | member_names COMMA simple_name
  ;

/* Type expressions. A type with a value is a typed constant or an initialised variable; the type of
 * a type declaration or field has none. */
type_tail
  : type SEMI
  | type hints SEMI
  | type EQ value SEMI
  | type EQ value hints SEMI
  | procedure_type SEMI
  | procedure_type EQ value SEMI
  ;
field_tail
  : type SEMI
  | type hints SEMI
  | procedure_type SEMI
  ;
decl_tail
  : field_tail
  | class_type
  | K_PACKED class_type
  ;
hints
  : hint_directive
  | hints hint_directive
  ;
type
  : named_type
  | named_type index_part
  | K_TYPE named_type
  | bound DOTDOT high_bound
  | LPAREN enum_list RPAREN
  | K_SET K_OF type
  | K_FILE
  | K_FILE K_OF type
  | CARET named_type
  | K_CLASS K_OF named_type
  | array_head type
  | K_ARRAY K_OF K_CONST
  | record_type
  | procedure_type
  | K_PACKED type
  ;
named_type
  : qualified_name
  | K_STRING
  ;
index_part
  : LBRACK group_items RBRACK
  ;
array_head
  : K_ARRAY LBRACK type_list RBRACK K_OF
  | K_ARRAY K_OF
  ;
type_list
  : type
  | type_list COMMA type
  ;
enum_list
  : any_name
  | any_name EQ value
  | enum_list COMMA any_name
  | enum_list COMMA any_name EQ value
  ;
bound
  : bound_atom
  | MINUS bound_atom
  | PLUS bound_atom
  | bound bound_operator bound_atom
  | bound bound_operator LPAREN group_items RPAREN
  ;
high_bound
  : bound
  | bracketed_bound
  ;
bracketed_bound
  : LPAREN group_items RPAREN
  | bracketed_bound bound_operator bound_atom
  | bracketed_bound bound_operator LPAREN group_items RPAREN
  ;
/* A bound names a constant, possibly qualified by its unit («Windows.MAX_PATH»). */
bound_atom
  : qualified_name
  | NUMBER
  | HEXNUM
  | STRING
  | qualified_name LPAREN group_items RPAREN
  ;
bound_operator
  : PLUS
  | MINUS
  | STAR
  | K_DIV
  | K_MOD
  | K_SHL
  | K_SHR
  | K_AND
  | K_OR
  ;
procedure_type
  : procedure_signature
  | procedure_signature of_object
  | procedure_type SEMI call_directive
  | procedure_type call_directive
  ;
procedure_signature
  : procedure_kind
  | procedure_kind parameter_list
  | procedure_kind COLON named_type
  | procedure_kind parameter_list COLON named_type
  ;
procedure_kind
  : K_PROCEDURE
  | K_FUNCTION
  ;
of_object
  : K_OF K_OBJECT
  ;
call_directive
  : D_CDECL
  | D_PASCAL
  | D_REGISTER
  | D_SAFECALL
  | D_STDCALL
  | D_FAR
  | D_NEAR
  | D_EXPORT
  ;

/* Records. */
record_type
  : K_RECORD K_END
  | K_RECORD record_fields K_END
  | K_RECORD record_fields last_field K_END
  | K_RECORD last_field K_END
  | K_RECORD variant_part K_END
  | K_RECORD record_fields variant_part K_END
  ;
record_fields
  : record_field
  | record_fields record_field
  ;
record_field
  : name_list COLON field_tail
  ;
last_field
  : name_list COLON type
  ;
variant_part
  : K_CASE simple_name COLON named_type K_OF variant_cases
  | K_CASE named_type K_OF variant_cases
  ;
variant_cases
  : variant_case
  | variant_cases SEMI variant_case
  | variant_cases SEMI
  ;
variant_case
  : case_labels COLON variant_body
  ;
case_labels
  : case_label
  | case_labels case_label
  ;
case_label
  : IDENT
  | NUMBER
  | HEXNUM
  | STRING
  | COMMA
  | DOTDOT
  | MINUS
  | PLUS
  | DOT
  | group
  ;
variant_body
  : LPAREN RPAREN
  | LPAREN record_fields RPAREN
  | LPAREN record_fields last_field RPAREN
  | LPAREN last_field RPAREN
  | LPAREN variant_part RPAREN
  | LPAREN record_fields variant_part RPAREN
  ;

/* Routines. */
routine_kind
  : K_PROCEDURE
  | K_FUNCTION
  | K_CONSTRUCTOR
  | K_DESTRUCTOR
  ;
routine_heading
  : routine_kind simple_name
  | routine_kind simple_name parameter_list
  | routine_kind simple_name COLON named_type
  | routine_kind simple_name parameter_list COLON named_type
  | routine_heading SEMI directive
  | routine_heading SEMI hint_directive
  | routine_heading directive
  ;
routine_declaration
  : routine_heading SEMI
  | K_CLASS routine_declaration
  ;
routine_body
  : body_heading SEMI body
  | K_CLASS routine_body
  ;
body_heading
  : routine_kind simple_name
  | routine_kind simple_name parameter_list
  | routine_kind simple_name COLON named_type
  | routine_kind simple_name parameter_list COLON named_type
  | routine_kind simple_name DOT simple_name
  | routine_kind simple_name DOT simple_name parameter_list
  | routine_kind simple_name DOT simple_name COLON named_type
  | routine_kind simple_name DOT simple_name parameter_list COLON named_type
  | body_heading SEMI body_directive
  | body_heading SEMI hint_directive
  | body_heading body_directive
  ;
body
  : D_FORWARD SEMI
  | D_EXTERNAL SEMI
  | D_EXTERNAL directive_argument SEMI
  | D_EXTERNAL external_names SEMI
  | D_EXTERNAL directive_argument external_names SEMI
  | compound_statement SEMI
  | declaration_part compound_statement SEMI
  | ASM SEMI
  | declaration_part ASM SEMI
  ;
external_names
  : body_directive_word directive_argument
  | external_names body_directive_word directive_argument
  ;

parameter_list
  : LPAREN RPAREN
  | LPAREN parameter_declarations RPAREN
  ;
parameter_declarations
  : parameter_declaration
  | parameter_declarations SEMI parameter_declaration
  ;
parameter_declaration
  : parameter_modifier parameter_names
  | parameter_names
  ;
parameter_modifier
  : K_VAR
  | K_CONST
  | K_OUT
  ;
parameter_names
  : name_list
  | name_list COLON type
  | name_list COLON type EQ value
  ;

directive
  : directive_word
  | directive_word directive_argument
  ;
body_directive
  : body_directive_word
  | body_directive_word directive_argument
  ;
directive_word
  : body_directive_word
  | D_FORWARD
  | D_EXTERNAL
  ;
body_directive_word
  : D_ABSTRACT
  | D_ASSEMBLER
  | D_CDECL
  | D_DISPID
  | D_DYNAMIC
  | D_EXPORT
  | D_FAR
  | D_MESSAGE
  | D_NAME
  | D_NEAR
  | D_OVERLOAD
  | D_OVERRIDE
  | D_PASCAL
  | D_REGISTER
  | D_REINTRODUCE
  | D_RESIDENT
  | D_SAFECALL
  | D_STDCALL
  | D_VIRTUAL
  | D_INDEX
  | K_INLINE
  ;
hint_directive
  : IDENT
  | IDENT STRING
  | K_LIBRARY
  ;
directive_argument
  : argument_atom
  | directive_argument argument_atom
  ;
argument_atom
  : IDENT
  | NUMBER
  | HEXNUM
  | STRING
  | PLUS
  | MINUS
  | STAR
  | SLASH
  | DOT member_word
  | K_NIL
  | K_NOT
  | K_AND
  | K_OR
  | K_DIV
  | K_MOD
  | K_SHL
  | K_SHR
  | group
  ;

/* Classes, objects and interfaces. */
class_type
  : class_keyword class_body
  | class_keyword heritage class_body
  | class_keyword guid class_body
  | class_keyword heritage guid class_body
  | class_keyword K_END SEMI
  | class_keyword heritage K_END SEMI
  | class_keyword guid K_END SEMI
  | class_keyword heritage guid K_END SEMI
  | class_keyword K_END hints SEMI
  | class_keyword heritage K_END hints SEMI
  | class_keyword guid K_END hints SEMI
  | class_keyword heritage guid K_END hints SEMI
  | class_keyword SEMI
  | class_keyword heritage SEMI
  ;
class_keyword
  : K_CLASS
  | K_OBJECT
  | K_INTERFACE
  | K_DISPINTERFACE
  ;
heritage
  : LPAREN qualified_name_list RPAREN
  ;
guid
  : LBRACK group_items RBRACK
  ;
class_body
  : class_content K_END SEMI
  | class_content K_END hints SEMI
  ;
class_content
  : class_section
  | class_section member_last_field
  | member_last_field
  | visibility_section
  | class_content visibility_section
  ;
visibility_section
  : visibility
  | visibility class_section
  | visibility class_section member_last_field
  | visibility member_last_field
  ;
visibility
  : D_PRIVATE
  | D_PROTECTED
  | D_PUBLIC
  | D_PUBLISHED
  | D_AUTOMATED
  ;
class_section
  : class_member
  | class_section class_member
  ;
class_member
  : member_field
  | routine_declaration
  | method_resolution
  | property
  ;
member_field
  : member_names COLON field_tail
  ;
member_last_field
  : member_names COLON type
  ;
method_resolution
  : routine_kind simple_name DOT simple_name EQ simple_name SEMI
  ;

property
  : property_head SEMI
  | property_head SEMI D_DEFAULT SEMI
  | property_head SEMI property_hint SEMI
  ;
property_hint
  : hint_directive
  ;
property_head
  : K_PROPERTY any_name
  | K_PROPERTY any_name property_interface
  | K_PROPERTY any_name specifiers
  | K_PROPERTY any_name property_interface specifiers
  ;
property_interface
  : COLON named_type
  | property_parameters COLON named_type
  ;
property_parameters
  : LBRACK parameter_declarations RBRACK
  ;
specifiers
  : specifier
  | specifiers specifier
  ;
specifier
  : specifier_word
  | specifier_word directive_argument
  | specifier_word accessor
  | K_IMPLEMENTS qualified_name_list
  ;
/* A field or method named like a directive ("Name", "Message") read or written by the property. The
 * specifier words themselves stay out: after "read" they open the next specifier. */
accessor
  : accessor_word
  | accessor_word directive_argument
  ;
accessor_word
  : K_AT
  | K_ON
  | K_CONTAINS
  | K_REQUIRES
  | K_PACKAGE
  | D_ABSOLUTE
  | D_ABSTRACT
  | D_ASSEMBLER
  | D_CDECL
  | D_DYNAMIC
  | D_EXPORT
  | D_EXTERNAL
  | D_FAR
  | D_FORWARD
  | D_MESSAGE
  | D_NAME
  | D_NEAR
  | D_OVERLOAD
  | D_OVERRIDE
  | D_PASCAL
  | D_REGISTER
  | D_REINTRODUCE
  | D_RESIDENT
  | D_SAFECALL
  | D_STDCALL
  | D_VIRTUAL
  ;
specifier_word
  : D_INDEX
  | D_READ
  | D_WRITE
  | D_STORED
  | D_DEFAULT
  | D_NODEFAULT
  | D_DISPID
  | D_READONLY
  | D_WRITEONLY
  ;

/* Names. */
simple_name
  : IDENT
  | K_AT
  | K_ON
  | K_CONTAINS
  | K_REQUIRES
  | K_PACKAGE
  | K_IMPLEMENTS
  | D_ABSOLUTE
  | D_ABSTRACT
  | D_ASSEMBLER
  | D_CDECL
  | D_DEFAULT
  | D_DISPID
  | D_DYNAMIC
  | D_EXPORT
  | D_EXTERNAL
  | D_FAR
  | D_FORWARD
  | D_INDEX
  | D_MESSAGE
  | D_NAME
  | D_NEAR
  | D_NODEFAULT
  | D_OVERLOAD
  | D_OVERRIDE
  | D_PASCAL
  | D_READ
  | D_READONLY
  | D_REGISTER
  | D_REINTRODUCE
  | D_RESIDENT
  | D_SAFECALL
  | D_STDCALL
  | D_STORED
  | D_VIRTUAL
  | D_WRITE
  | D_WRITEONLY
  ;
/* A name anywhere but at the start of a class member, where a visibility word opens a section. */
any_name
  : simple_name
  | D_PRIVATE
  | D_PROTECTED
  | D_PUBLIC
  | D_PUBLISHED
  | D_AUTOMATED
  ;
/* A name after a ".": any word but a reserved one. */
member_word
  : any_name
  ;
qualified_name
  : simple_name
  | qualified_name DOT simple_name
  ;
qualified_name_list
  : qualified_name
  | qualified_name_list COMMA qualified_name
  ;

/* Text the model never edits: merged into one token. */
compound_statement
  : K_BEGIN K_END
  | K_BEGIN statements K_END
  ;
statements
  : statement_part
  | statements statement_part
  ;
statement_part
  : stmt_atom
  | K_BEGIN K_END
  | K_BEGIN statements K_END
  | K_CASE statements K_END
  | K_TRY statements K_END
  ;
stmt_atom
  : IDENT
  | HEXNUM
  | NUMBER
  | PLUS
  | MINUS
  | STAR
  | SLASH
  | EQ
  | LT
  | GT
  | NE
  | LBRACK
  | RBRACK
  | LPAREN
  | RPAREN
  | COMMA
  | COLON
  | SEMI
  | DOT
  | CARET
  | AT
  | DOLLAR
  | HASH
  | LE
  | GE
  | ASSIGN
  | DOTDOT
  | LBRACKDOT
  | DOTRBRACK
  | K_AND
  | K_ARRAY
  | K_AS
  | K_AT
  | K_CLASS
  | K_CONST
  | K_CONSTRUCTOR
  | K_CONTAINS
  | K_DESTRUCTOR
  | K_DISPINTERFACE
  | K_DIV
  | K_DO
  | K_DOWNTO
  | K_ELSE
  | K_EXCEPT
  | K_EXPORTS
  | K_FILE
  | K_FINALIZATION
  | K_FINALLY
  | K_FOR
  | K_FUNCTION
  | K_GOTO
  | K_IF
  | K_IMPLEMENTATION
  | K_IMPLEMENTS
  | K_IN
  | K_INHERITED
  | K_INITIALIZATION
  | K_INLINE
  | K_INTERFACE
  | K_IS
  | K_LABEL
  | K_LIBRARY
  | K_MOD
  | K_NIL
  | K_NOT
  | K_OBJECT
  | K_OF
  | K_ON
  | K_OR
  | K_OUT
  | K_PACKED
  | K_PACKAGE
  | K_PROCEDURE
  | K_PROGRAM
  | K_PROPERTY
  | K_RAISE
  | K_RECORD
  | K_REPEAT
  | K_REQUIRES
  | K_RESOURCESTRING
  | K_SET
  | K_SHL
  | K_SHR
  | K_STRING
  | K_THEN
  | K_THREADVAR
  | K_TO
  | K_TYPE
  | K_UNIT
  | K_UNTIL
  | K_USES
  | K_VAR
  | K_WHILE
  | K_WITH
  | K_XOR
  | D_ABSOLUTE
  | D_ABSTRACT
  | D_ASSEMBLER
  | D_AUTOMATED
  | D_CDECL
  | D_DEFAULT
  | D_DISPID
  | D_DYNAMIC
  | D_EXPORT
  | D_EXTERNAL
  | D_FAR
  | D_FORWARD
  | D_INDEX
  | D_MESSAGE
  | D_NAME
  | D_NEAR
  | D_NODEFAULT
  | D_OVERLOAD
  | D_OVERRIDE
  | D_PASCAL
  | D_PRIVATE
  | D_PROTECTED
  | D_PUBLIC
  | D_PUBLISHED
  | D_READ
  | D_READONLY
  | D_REGISTER
  | D_REINTRODUCE
  | D_RESIDENT
  | D_SAFECALL
  | D_STDCALL
  | D_STORED
  | D_VIRTUAL
  | D_WRITE
  | D_WRITEONLY
  | ASM
  | STRING
  ;

/* Constant values: expressions, and the initialisers of typed constants (array values in brackets,
 * record values of "Field: value" pairs). */
value
  : expression
  | structured_value
  ;
structured_value
  : LPAREN value_list RPAREN
  | LPAREN record_values RPAREN
  | LPAREN record_values SEMI RPAREN
  | LPAREN structured_value RPAREN
  ;
value_list
  : value COMMA value
  | value_list COMMA value
  ;
record_values
  : record_value
  | record_values SEMI record_value
  ;
record_value
  : any_name COLON value
  ;
expression
  : simple_expression
  | simple_expression relational_operator simple_expression
  ;
relational_operator
  : EQ
  | LT
  | GT
  | NE
  | LE
  | GE
  | K_IN
  | K_IS
  ;
simple_expression
  : term
  | simple_expression adding_operator term
  ;
adding_operator
  : PLUS
  | MINUS
  | K_OR
  | K_XOR
  ;
term
  : factor
  | term multiplying_operator factor
  ;
multiplying_operator
  : STAR
  | SLASH
  | K_DIV
  | K_MOD
  | K_AND
  | K_SHL
  | K_SHR
  | K_AS
  ;
factor
  : primary
  | K_NOT factor
  | MINUS factor
  | PLUS factor
  | AT factor
  ;
primary
  : NUMBER
  | HEXNUM
  | K_NIL
  | character_string
  | designator
  | LPAREN expression RPAREN
  | set_constructor
  ;
/* Quoted parts and "#" codes are one token; "^M" control characters join them. */
character_string
  : STRING
  | CARET IDENT
  | character_string STRING
  | character_string CARET IDENT
  ;
designator
  : any_name
  | K_STRING
  | designator DOT member_word
  | designator LBRACK expression_list RBRACK
  | designator LPAREN RPAREN
  | designator LPAREN expression_list RPAREN
  | designator CARET
  ;
expression_list
  : expression
  | expression_list COMMA expression
  ;
set_constructor
  : LBRACK RBRACK
  | LBRACK set_elements RBRACK
  ;
set_elements
  : set_element
  | set_elements COMMA set_element
  ;
set_element
  : expression
  | expression DOTDOT expression
  ;
group
  : LPAREN RPAREN
  | LPAREN group_items RPAREN
  | LBRACK RBRACK
  | LBRACK group_items RBRACK
  | LBRACKDOT group_items DOTRBRACK
  ;
group_items
  : group_atom
  | group_items group_atom
  ;
group_atom
  : IDENT
  | HEXNUM
  | NUMBER
  | PLUS
  | MINUS
  | STAR
  | SLASH
  | EQ
  | LT
  | GT
  | NE
  | COMMA
  | COLON
  | SEMI
  | DOT
  | CARET
  | AT
  | DOLLAR
  | HASH
  | LE
  | GE
  | ASSIGN
  | DOTDOT
  | K_AND
  | K_ARRAY
  | K_AS
  | K_AT
  | K_BEGIN
  | K_CASE
  | K_CLASS
  | K_CONST
  | K_CONSTRUCTOR
  | K_CONTAINS
  | K_DESTRUCTOR
  | K_DISPINTERFACE
  | K_DIV
  | K_DO
  | K_DOWNTO
  | K_ELSE
  | K_END
  | K_EXCEPT
  | K_EXPORTS
  | K_FILE
  | K_FINALIZATION
  | K_FINALLY
  | K_FOR
  | K_FUNCTION
  | K_GOTO
  | K_IF
  | K_IMPLEMENTATION
  | K_IMPLEMENTS
  | K_IN
  | K_INHERITED
  | K_INITIALIZATION
  | K_INLINE
  | K_INTERFACE
  | K_IS
  | K_LABEL
  | K_LIBRARY
  | K_MOD
  | K_NIL
  | K_NOT
  | K_OBJECT
  | K_OF
  | K_ON
  | K_OR
  | K_OUT
  | K_PACKED
  | K_PACKAGE
  | K_PROCEDURE
  | K_PROGRAM
  | K_PROPERTY
  | K_RAISE
  | K_RECORD
  | K_REPEAT
  | K_REQUIRES
  | K_RESOURCESTRING
  | K_SET
  | K_SHL
  | K_SHR
  | K_STRING
  | K_THEN
  | K_THREADVAR
  | K_TO
  | K_TRY
  | K_TYPE
  | K_UNIT
  | K_UNTIL
  | K_USES
  | K_VAR
  | K_WHILE
  | K_WITH
  | K_XOR
  | D_ABSOLUTE
  | D_ABSTRACT
  | D_ASSEMBLER
  | D_AUTOMATED
  | D_CDECL
  | D_DEFAULT
  | D_DISPID
  | D_DYNAMIC
  | D_EXPORT
  | D_EXTERNAL
  | D_FAR
  | D_FORWARD
  | D_INDEX
  | D_MESSAGE
  | D_NAME
  | D_NEAR
  | D_NODEFAULT
  | D_OVERLOAD
  | D_OVERRIDE
  | D_PASCAL
  | D_PRIVATE
  | D_PROTECTED
  | D_PUBLIC
  | D_PUBLISHED
  | D_READ
  | D_READONLY
  | D_REGISTER
  | D_REINTRODUCE
  | D_RESIDENT
  | D_SAFECALL
  | D_STDCALL
  | D_STORED
  | D_VIRTUAL
  | D_WRITE
  | D_WRITEONLY
  | ASM
  | STRING
  | group
  ;

%%
