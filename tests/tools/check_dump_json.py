#!/usr/bin/env python3
"""Reads velmora-dump --json output of the bundled sample on stdin and checks
that it is one JSON document with exactly the documented members, of the
right kinds, with indices that point into the lists."""
import json
import sys

doc = json.load(sys.stdin)

ATTR = {"name": str, "value": str}
SCHEMA = {
    "nodes": {"name": str, "comment": str, "tx_first": int, "tx_count": int, "receives": list, "attributes": list},
    "messages": {"id": int, "name": str, "dlc": int, "transmitter": int, "first_signal": int,
                 "signal_count": int, "comment": str, "attributes": list},
    "signals": {"name": str, "message": int, "mux_type": int, "mux_value": int, "start_bit": int, "length": int,
                "byte_order": int, "value_type": int, "factor": (int, float), "offset": (int, float),
                "min": (int, float), "max": (int, float), "unit": str, "receivers": str, "rx_nodes": list,
                "sig_val_type": int, "comment": str, "value_desc": str, "attributes": list},
}
DEFINITION = {"name": str, "type": int, "type_text": str, "range": str, "default": str, "value": str}


def check(obj, shape, where):
    assert set(obj) == set(shape), f"{where}: members {sorted(obj)} differ from {sorted(shape)}"
    for key, kind in shape.items():
        assert isinstance(obj[key], kind), f"{where}.{key}: {obj[key]!r} is not {kind}"


assert set(doc) == {"nodes", "messages", "signals", "attribute_definitions", "database_attributes",
                    "database_comment", "diagnostics"}, sorted(doc)
for key, shape in SCHEMA.items():
    assert doc[key], f"{key} is empty"
    for i, obj in enumerate(doc[key]):
        check(obj, shape, f"{key}[{i}]")
        for j, attr in enumerate(obj["attributes"]):
            check(attr, ATTR, f"{key}[{i}].attributes[{j}]")
nodes, messages, signals = (len(doc[k]) for k in ("nodes", "messages", "signals"))
for node in doc["nodes"]:
    for rx in node["receives"]:
        check(rx, {"message": int, "signals": list}, "receives")
        assert 0 <= rx["message"] < messages and all(0 <= s < signals for s in rx["signals"])
for msg in doc["messages"]:
    assert -1 <= msg["transmitter"] < nodes
    assert 0 <= msg["first_signal"] and msg["first_signal"] + msg["signal_count"] <= signals
for sig in doc["signals"]:
    assert 0 <= sig["message"] < messages and all(0 <= n < nodes for n in sig["rx_nodes"])
assert set(doc["attribute_definitions"]) == {"database", "node", "message", "signal"}
for kind, defs in doc["attribute_definitions"].items():
    assert defs, f"no {kind} attribute definitions"
    for i, d in enumerate(defs):
        check(d, DEFINITION, f"attribute_definitions.{kind}[{i}]")
for i, attr in enumerate(doc["database_attributes"]):
    check(attr, ATTR, f"database_attributes[{i}]")
assert isinstance(doc["database_comment"], str) and doc["database_comment"].startswith('"')
for i, diag in enumerate(doc["diagnostics"]):
    check(diag, {"line": int, "text": str}, f"diagnostics[{i}]")

# Identifiers are the numbers as written: bit 31 marks the extended frame.
assert any(m["id"] == 0x98FEE017 for m in doc["messages"]), "extended identifier missing"
assert any(s["factor"] == 1e-07 for s in doc["signals"]), "small factor lost"
print(f"ok: {nodes} nodes, {messages} messages, {signals} signals")
