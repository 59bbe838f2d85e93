// The formula language of skin attributes: variables, repeat counts, formula parameters,
// curves, surfaces, link curves and trigger conditions. The parser builds a tree whose node
// types are the token types below; the formula builders of the Math layer walk it.
//
// The lexer and parser are generated into C at build time and run on the ANTLR 3 C runtime
// over 8-bit input (one character per byte, no UTF-8 decoding): create the input stream
// with ANTLR3_ENC_8BIT.
grammar Formula;

options
{
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    // The token types are part of the contract with the tree walkers: the vocabulary file
    // fixes them (4 to 33), since the tool would otherwise number the tokens alphabetically.
    tokenVocab = FormulaTokens;
}

tokens
{
    PARAM;
    NEGATE;
}

expression
    : logicalExpression EOF!
    ;

// Every binary operator is left-associative, "^" included: '2^3^2' is (2^3)^2.

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : comparisonExpression ((EQUALS | NOTEQUALS)^ comparisonExpression)*
    ;

comparisonExpression
    : sumExpression ((LTH | LTEQ | GT | GTEQ)^ sumExpression)*
    ;

sumExpression
    : productExpression ((PLUS | MINUS)^ productExpression)*
    ;

productExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// A unary operator takes a primary expression only, so '--x' and 'not -x' are errors while
// '-(-x)' is valid; negation binds tighter than "^": '-2^2' is (-2)^2.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | atom
    ;

atom
    : INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | STRING
    | functionCall
    | parameter
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

// A call without arguments is a bare IDENT node; otherwise the arguments are its children.
functionCall
    : IDENT^ '('! (logicalExpression (','! logicalExpression)*)? ')'!
    ;

// The punctuation rules carry the names the tool gives literals, so that their types follow
// the vocabulary file.
T__31 : '(' ;
T__32 : ')' ;
T__33 : ',' ;

// Spelled operators and keywords are lower case only and give way to IDENT when a name
// character follows them: 'order' and 'true.x' are identifiers.
OR : '||' | 'or' ;
AND : '&&' | 'and' ;
EQUALS : '=' | '==' ;
NOTEQUALS : '!=' | '<>' ;
LTH : '<' ;
LTEQ : '<=' ;
GT : '>' ;
GTEQ : '>=' ;
PLUS : '+' ;
MINUS : '-' ;
MULT : '*' ;
DIV : '/' ;
MOD : '%' ;
POW : '^' ;
NOT : '!' | 'not' ;

// No control character inside a string literal; its node keeps quotes and escapes as written.
STRING
    : '\'' (EscapeSequence | '\u0020'..'\u0026' | '\u0028'..'\u005B' | '\u005D'..'\u00FF')* '\''
    ;

// No sign and no exponent: '1e3' is the integer 1 followed by the identifier 'e3'.
INTEGER : ('0'..'9')+ ;
FLOAT : ('0'..'9')* '.' ('0'..'9')+ ;

DATETIME : '#' (~'#')* '#' ;
BOOLEAN : 'true' | 'false' ;
IDENT : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '$' | '.')* ;

fragment EscapeSequence : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape) ;
fragment UnicodeEscape : 'u' HexDigit HexDigit HexDigit HexDigit ;
fragment HexDigit : '0'..'9' | 'A'..'F' | 'a'..'f' ;

WS : (' ' | '\t' | '\n' | '\u000C' | '\r') { $channel = HIDDEN; } ;
