/** A refused or failed invocation; its message travels to the caller in the completion. */
export class HubMethodError extends Error {}
