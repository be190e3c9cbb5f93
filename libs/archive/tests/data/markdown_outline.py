# Reads cmark's XML on standard input and prints, as JSON, the document's
# outline: each heading as ["h<level>", text] and each top-level list item
# as ["item", text of its first paragraph, number of nested items].
import json
import sys
import xml.etree.ElementTree as ET

NS = "{http://commonmark.org/xml/1.0}"


def text_of(node):
    parts = []
    for e in node.iter():
        if e.tag in (NS + "text", NS + "code"):
            parts.append(e.text or "")
        elif e.tag in (NS + "softbreak", NS + "linebreak"):
            parts.append("\n")
    return "".join(parts)


doc = ET.fromstring(sys.stdin.read())
outline = []
for block in doc:
    if block.tag == NS + "heading":
        outline.append(["h" + block.get("level"), text_of(block)])
    elif block.tag == NS + "list":
        for item in block.findall(NS + "item"):
            para = item.find(NS + "paragraph")
            nested = sum(len(l.findall(NS + "item")) for l in item.findall(NS + "list"))
            outline.append(["item", text_of(para) if para is not None else "", nested])
    else:
        outline.append([block.tag[len(NS):], text_of(block)])
print(json.dumps(outline, ensure_ascii=False))
