#!/usr/bin/env python3
"""Reads velmora-dump --json output on stdin and checks that it is one JSON
document with exactly the documented members, of the right kinds, with
indices and names that point into the lists.

usage: check_dump_json.py sample   the bundled sample (J1939, CAN FD, multiplexing)
       check_dump_json.py full     a file with every kind of statement: every
                                   list is filled and spot values are checked"""
import json
import sys

mode = sys.argv[1] if len(sys.argv) > 1 else "sample"
doc = json.load(sys.stdin)

NUM = (int, float)
ATTR = {"name": str, "value": str}
VALUE = {"value": int, "text": str}
SCHEMA = {
    "nodes": {"name": str, "name_in_file": str, "comment": str, "tx_first": int, "tx_count": int, "receives": list, "attributes": list},
    "messages": {"id": int, "name": str, "name_in_file": str, "dlc": int, "transmitter": int, "first_signal": int,
                 "signal_count": int, "comment": str, "attributes": list, "transmitters": list,
                 "frame_format": str, "j1939": (dict, type(None)), "cycle_time": (int, type(None)),
                 "send_type": (str, type(None))},
    "signals": {"name": str, "name_in_file": str, "message": int, "mux_type": int, "mux_value": int, "start_bit": int,
                "lsb": (int, type(None)), "msb": (int, type(None)), "length": int,
                "byte_order": int, "value_type": int, "factor": NUM, "offset": NUM, "min": NUM, "max": NUM,
                "unit": str, "receivers": str, "rx_nodes": list, "sig_val_type": int, "comment": str,
                "value_desc": str, "attributes": list, "multiplexer": (str, type(None)),
                "multiplexer_ranges": list, "value_descriptions": list},
}
DEFINITION = {"name": str, "type": int, "type_text": str, "range": str, "default": str, "value": str}
J1939 = {"priority": int, "pgn": int, "source_address": int, "destination_address": (int, type(None))}
ENV_VAR = {"name": str, "type": int, "min": NUM, "max": NUM, "unit": str, "initial": NUM, "id": int,
           "access_type": str, "access_nodes": list, "data_size": (int, type(None)), "comment": str,
           "value_descriptions": list, "attributes": list}
RELATION = {"name": str, "kind": str, "node": str, "message": (int, type(None)), "signal": (str, type(None)),
            "environment_variable": (str, type(None)), "value": str}
KINDS = {"BU_SG_REL_", "BU_BO_REL_", "BU_EV_REL_"}


def check(obj, shape, where):
    assert set(obj) == set(shape), f"{where}: members {sorted(obj)} differ from {sorted(shape)}"
    for key, kind in shape.items():
        assert isinstance(obj[key], kind), f"{where}.{key}: {obj[key]!r} is not {kind}"


def check_list(items, shape, where):
    for i, obj in enumerate(items):
        check(obj, shape, f"{where}[{i}]")


assert set(doc) == {"version", "bit_timing", "nodes", "messages", "signals", "value_tables", "signal_groups",
                    "environment_variables", "attribute_definitions", "database_attributes",
                    "relation_attributes", "database_comment", "diagnostics"}, sorted(doc)
for key, shape in SCHEMA.items():
    assert doc[key], f"{key} is empty"
    for i, obj in enumerate(doc[key]):
        check(obj, shape, f"{key}[{i}]")
        check_list(obj["attributes"], ATTR, f"{key}[{i}].attributes")
nodes, messages, signals = (len(doc[k]) for k in ("nodes", "messages", "signals"))
node_names = {n["name"] for n in doc["nodes"]}
for node in doc["nodes"]:
    for rx in node["receives"]:
        check(rx, {"message": int, "signals": list}, "receives")
        assert 0 <= rx["message"] < messages and all(0 <= s < signals for s in rx["signals"])
for msg in doc["messages"]:
    assert -1 <= msg["transmitter"] < nodes
    assert 0 <= msg["first_signal"] and msg["first_signal"] + msg["signal_count"] <= signals
    assert all(name in node_names for name in msg["transmitters"]), msg["transmitters"]
    if msg["transmitter"] >= 0:
        assert msg["transmitters"][0] == doc["nodes"][msg["transmitter"]]["name"]
    assert msg["frame_format"] in {"standard", "extended", "fd_standard", "fd_extended", "j1939"}
    assert (msg["j1939"] is not None) == (msg["frame_format"] == "j1939")
    if msg["j1939"] is not None:
        check(msg["j1939"], J1939, f"{msg['name']}.j1939")
for sig in doc["signals"]:
    assert 0 <= sig["message"] < messages and all(0 <= n < nodes for n in sig["rx_nodes"])
    own = doc["signals"][doc["messages"][sig["message"]]["first_signal"]:][:doc["messages"][sig["message"]]
                                                                            ["signal_count"]]
    assert sig["multiplexer"] is None or sig["multiplexer"] in {s["name"] for s in own}
    assert all(len(r) == 2 and r[0] <= r[1] for r in sig["multiplexer_ranges"])
    assert (sig["mux_type"] == 2) or not sig["multiplexer_ranges"]
    check_list(sig["value_descriptions"], VALUE, f"{sig['name']}.value_descriptions")
for table in doc["value_tables"]:
    check(table, {"name": str, "values": list}, "value_tables")
    check_list(table["values"], VALUE, f"value_tables.{table['name']}")
for group in doc["signal_groups"]:
    check(group, {"message": int, "name": str, "repetitions": int, "signals": list}, "signal_groups")
    assert 0 <= group["message"] < messages
for var in doc["environment_variables"]:
    check(var, ENV_VAR, "environment_variables")
    assert all(name in node_names for name in var["access_nodes"])
    check_list(var["attributes"], ATTR, f"{var['name']}.attributes")
for rel in doc["relation_attributes"]:
    check(rel, RELATION, "relation_attributes")
    assert rel["kind"] in KINDS and rel["node"] in node_names
    assert rel["message"] is None or 0 <= rel["message"] < messages
assert set(doc["attribute_definitions"]) == {"database", "node", "message", "signal", "environment_variable",
                                             "relation"}
for kind, defs in doc["attribute_definitions"].items():
    if kind == "relation":
        check_list(defs, dict(DEFINITION, kind=str), "attribute_definitions.relation")
    else:
        check_list(defs, DEFINITION, f"attribute_definitions.{kind}")
check_list(doc["database_attributes"], ATTR, "database_attributes")
assert isinstance(doc["database_comment"], str)
assert isinstance(doc["version"], str)
assert doc["bit_timing"] is None or set(doc["bit_timing"]) == {"baudrate", "btr1", "btr2"}
check_list(doc["diagnostics"], {"line": int, "severity": str, "object": str, "text": str}, "diagnostics")

by_name = {m["name"]: m for m in doc["messages"]}
if mode == "sample":
    for kind in ("database", "node", "message", "signal"):
        assert doc["attribute_definitions"][kind], f"no {kind} attribute definitions"
    # Texts as the panes show them: no quotes.
    assert doc["database_comment"] and not doc["database_comment"].startswith('"')
    assert all(not s["unit"].startswith('"') for s in doc["signals"])
    assert any(s["unit"] == "rpm" for s in doc["signals"]), "unit lost"
    # Identifiers are the numbers as written: bit 31 marks the extended frame.
    assert any(m["id"] == 0x98FEE017 for m in doc["messages"]), "extended identifier missing"
    assert any(s["factor"] == 1e-07 for s in doc["signals"]), "small factor lost"
    assert by_name["IPC_Odometer"]["j1939"] == {"priority": 6, "pgn": 0xFEE0, "source_address": 0x17,
                                                "destination_address": None}
    assert by_name["GW_VehicleStateFD"]["frame_format"] == "fd_standard"
    assert by_name["ECM_EngineStatus"]["cycle_time"] == 10
    assert by_name["IPC_DisplaySettings"]["send_type"] == "Event"
    assert any(s["multiplexer"] == "StatusPage" and s["multiplexer_ranges"] == [[1, 1]] for s in doc["signals"])
elif mode == "full":
    for key in ("value_tables", "signal_groups", "environment_variables", "relation_attributes"):
        assert doc[key], f"{key} is empty"
    for kind, defs in doc["attribute_definitions"].items():
        assert defs, f"no {kind} attribute definitions"
    assert doc["version"] == "1.0" and doc["bit_timing"] == {"baudrate": 500, "btr1": 12, "btr2": 34}
    assert doc["value_tables"][0] == {"name": "OnOff", "values": [{"value": 0, "text": "Off"},
                                                                  {"value": 1, "text": "On"}]}
    assert by_name["Status"]["transmitters"] == ["ECU1", "ECU2"]
    sub = next(s for s in doc["signals"] if s["name"] == "Sub")
    assert (sub["multiplexer"], sub["multiplexer_ranges"]) == ("Mode", [[1, 2], [5, 5]])
    assert doc["signal_groups"][0]["signals"] == ["Mode", "Sub"]
    var = doc["environment_variables"][0]
    assert (var["name"], var["access_type"], var["access_nodes"], var["data_size"]) == ("Env", "read", ["ECU2"], 4)
    assert var["value_descriptions"] == [{"value": 0, "text": "Idle"}] and var["attributes"]
    kinds = {rel["kind"]: rel for rel in doc["relation_attributes"]}
    assert set(kinds) == KINDS
    assert kinds["BU_SG_REL_"]["signal"] == "Sub" and kinds["BU_EV_REL_"]["environment_variable"] == "Env"
    assert not doc["diagnostics"], doc["diagnostics"]
print(f"ok: {nodes} nodes, {messages} messages, {signals} signals")
