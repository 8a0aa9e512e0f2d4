/* Shaped like a C library header: the return type is the argument of an
   export macro that the macro list names. */
#define XMLPARSEAPI(type) extern type

typedef struct XML_ParserStruct *XML_Parser;

XMLPARSEAPI(XML_Parser)
XML_ParserCreate(const XML_Char *encoding);

XMLPARSEAPI(void)
XML_SetUserData(XML_Parser parser, void *userData);

XMLPARSEAPI(int)
XML_GetErrorCode(XML_Parser parser);

XMLPARSEAPI(const XML_LChar *)
XML_ErrorString(int code);
