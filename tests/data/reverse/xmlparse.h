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

XMLPARSEAPI(void *)
XML_ATTR_MALLOC
XML_ATTR_ALLOC_SIZE(2)
XML_MemMalloc(XML_Parser parser, size_t size);
