import type { HubConnection } from './hub-connection.js';

/** Which connections are open and which groups they have joined; events are sent through here. */
export class GroupRegistry {
  private readonly connections = new Map<string, HubConnection>();
  private readonly groups = new Map<string, Set<HubConnection>>();

  add(connection: HubConnection): void {
    this.connections.set(connection.connectionId, connection);
  }

  remove(connection: HubConnection): void {
    this.connections.delete(connection.connectionId);
    for (const group of connection.groups) this.leave(connection, group);
  }

  join(connection: HubConnection, group: string): void {
    connection.groups.add(group);
    let members = this.groups.get(group);
    if (!members) this.groups.set(group, (members = new Set()));
    members.add(connection);
  }

  leave(connection: HubConnection, group: string): void {
    connection.groups.delete(group);
    const members = this.groups.get(group);
    if (!members) return;
    members.delete(connection);
    if (members.size === 0) this.groups.delete(group);
  }

  /** Sends to every connection in the group, except the one given (the sender of e.g. a typing signal). */
  toGroup(group: string, target: string, args: unknown[], except?: HubConnection): void {
    for (const connection of this.groups.get(group) ?? []) {
      if (connection !== except) connection.sendEvent(target, args);
    }
  }

  /** Sends to every connection in the group that belongs to someone else: a person's own tabs never hear their own typing. */
  toGroupExceptUser(group: string, target: string, args: unknown[], userId: string): void {
    for (const connection of this.groups.get(group) ?? []) {
      if (connection.userId !== userId) connection.sendEvent(target, args);
    }
  }

  /** Sends once to every connection in any of the groups: a connection in two of them hears the event once. */
  toGroups(groups: readonly string[], target: string, args: unknown[]): void {
    const reached = new Set<HubConnection>();
    for (const group of groups) for (const connection of this.groups.get(group) ?? []) reached.add(connection);
    for (const connection of reached) connection.sendEvent(target, args);
  }

  /** Sends to every open connection of the user: all of their devices and tabs see the event. */
  toUser(userId: string, target: string, args: unknown[]): void {
    for (const connection of this.connections.values()) {
      if (connection.userId === userId) connection.sendEvent(target, args);
    }
  }

  connectionsOf(userId: string): number {
    let count = 0;
    for (const connection of this.connections.values()) if (connection.userId === userId) count++;
    return count;
  }

  all(): HubConnection[] {
    return [...this.connections.values()];
  }
}
